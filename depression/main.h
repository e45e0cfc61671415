// The start screen with the instructions, and the scale's data: statements, scoring key, the
// answers of the current run, its score and level text.
#pragma once

#include "forms/AnsiString.h"
#include "forms/Controls.h"
#include "forms/Form.h"

#include <array>
#include <cstdint>

inline constexpr int ItemCount = 20;
inline constexpr int KeyLength = 10;

extern const std::array<AnsiString, ItemCount> ItemTexts;
// Item 6 as the key screen shows it, on two lines; its ItemTexts entry is the first piece, a
// blank and the second piece without its seven leading blanks.
extern const AnsiString ItemSixFirstPiece;
extern const AnsiString ItemSixSecondPiece;

extern const std::array<std::int32_t, KeyLength> DirectItems;
extern const std::array<std::int32_t, KeyLength> ReverseItems;

extern std::array<std::int32_t, ItemCount> Answers;
extern std::int32_t DirectSum;
extern std::int32_t ReverseSum;
extern std::int32_t TotalScore;
extern AnsiString LevelText;

// What an answer code counts on a reversed item: 1 counts 4, ..., 4 counts 1, anything else 0.
int Reversal(int code);
// The level text of a score, by unsigned comparison: below 51, below 60, below 70, else the top.
AnsiString LevelTextFor(int score);
// Scores Answers into DirectSum, ReverseSum, TotalScore and LevelText.
void ScoreAnswers();

class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label1;
    TBitBtn *bbBegin;
    TBitBtn *bbEnd;

private:
    void bbBeginClick();
    void bbEndClick();
};

extern TForm1 *Form1;
