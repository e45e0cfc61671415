// SPDX-License-Identifier: MIT
// The depression self-rating scale as plain data and functions: its statements, answer texts,
// scoring key and level bands, and one run's answers and score.
#pragma once

#include "forms/AnsiString.h"

#include <array>
#include <cstdint>

inline constexpr int ItemCount = 20;
// Items in each of the two key tables.
inline constexpr int KeyLength = 10;
// Answer codes run from 1 to AnswerCount, the number of the button from the left.
inline constexpr int AnswerCount = 4;

extern const std::array<AnsiString, ItemCount> ItemTexts;
// Item 6 as the key screen shows it, on two lines; its ItemTexts entry is the first piece, a
// blank and the second piece without its seven leading blanks.
extern const AnsiString ItemSixFirstPiece;
extern const AnsiString ItemSixSecondPiece;
// The answer buttons' captions: how often a statement holds.
extern const std::array<AnsiString, AnswerCount> AnswerTexts;

using TAnswers = std::array<std::int32_t, ItemCount>;

// The scoring key, by item number: direct items count their answer code, reversed items its
// reversal.
extern const std::array<std::int32_t, KeyLength> DirectItems;
extern const std::array<std::int32_t, KeyLength> ReverseItems;

// What an answer code counts on a reversed item: 1 counts 4, ..., 4 counts 1, anything else 0.
int Reversal(int code);

// A level text and the scores it covers, Lowest to Highest inclusive.
struct TLevelBand {
    int Lowest;
    int Highest;
    AnsiString Text;
};
// The bands from the lowest scores up; a score in none of them, negative ones included, is
// TopLevelText.
extern const std::array<TLevelBand, 3> LevelBands;
extern const AnsiString TopLevelText;

// The text of the first band that holds score, or TopLevelText.
AnsiString LevelTextFor(int score);

// One run of the scale: the answers given, and once scored, the sums, the score and its level.
struct TScaleRun {
    TAnswers Answers{};
    std::int32_t DirectSum = 0;
    std::int32_t ReverseSum = 0;
    std::int32_t TotalScore = 0;
    AnsiString LevelText;

    // Records the answer code to item itemNo; an item number outside 1 to 20 records nothing
    // and returns false.
    bool StoreAnswer(int itemNo, int code);
    // Scores the answers into DirectSum, ReverseSum, TotalScore and LevelText.
    void ScoreAnswers();
};
