// SPDX-License-Identifier: MIT
// The Spielberger–Khanin inventory as plain data and functions: its statements, answer texts,
// scoring key and level bands, and one run's answers and scores.
#pragma once

#include "forms/AnsiString.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int ItemCount = 40;
// Items 1 to 20 are part one (the state scale), 21 to 40 part two (the trait scale).
inline constexpr int PartLength = 20;
// Answer codes run from 1 to AnswerCount, the number of the button from the left.
inline constexpr int AnswerCount = 4;

extern const std::array<AnsiString, ItemCount> ItemTexts;
// The answer buttons' captions: part one says how true a statement is now, part two how often.
extern const std::array<AnsiString, AnswerCount> StateAnswerTexts;
extern const std::array<AnsiString, AnswerCount> TraitAnswerTexts;

using TAnswers = std::array<std::int32_t, ItemCount>;

// A scale of the scoring key, by item number: direct items add their answer code, reversed ones
// subtract it.
struct TScale {
    std::vector<int> DirectItems;
    std::vector<int> ReverseItems;
};
extern const TScale StateScale;
extern const TScale TraitScale;

// The constant added to a scale's score: one more than the highest answer code for each reversed
// item, so that a reversed item counts as if its code were turned round.
int ScaleConstant(const TScale &scale);
int ScaleScore(const TScale &scale, const TAnswers &answers);

// A level text and the scores it covers, Lowest to Highest inclusive.
struct TLevelBand {
    int Lowest;
    int Highest;
    AnsiString Text;
};
// The bands from the lowest scores up, the same for both scales; a score in none of them,
// zero and negative ones included, is TopLevelText.
extern const std::array<TLevelBand, 2> LevelBands;
extern const AnsiString TopLevelText;

// The text of the first band that holds score, or TopLevelText.
AnsiString LevelTextFor(int score);

// One run of the inventory: the answers given, the statement due next, and both scores with
// their level texts once scored.
struct TInventoryRun {
    TAnswers Answers{};
    // 1-based number of the statement due, and the slot of the next answer; 41 after the last.
    std::int32_t CurrentItem = 1;
    std::int32_t StateScore = 0;
    std::int32_t TraitScore = 0;
    AnsiString StateLevelText;
    AnsiString TraitLevelText;

    // A new run begins at item 1; answers of an earlier run stay until overwritten.
    void Start();
    // Records the answer code to the statement due and moves on to the next; with no statement
    // due (CurrentItem outside 1 to 40) records nothing and returns false.
    bool StoreAnswer(int code);
    // Scores the answers into both scores and level texts.
    void ScoreAnswers();
};
