// The state of one run of the inventory, shared by the screens, and the routine that records an
// answer.
#pragma once

#include "forms/AnsiString.h"

#include <array>
#include <cstdint>
#include <vector>

class TForm;
class TLabel;

inline constexpr int ItemCount = 40;
inline constexpr int PartLength = 20;

extern const std::array<AnsiString, ItemCount> ItemTexts;
extern std::array<std::int32_t, ItemCount> Answers;
extern std::int32_t CurrentItem;
extern std::int32_t StateScore;
extern std::int32_t TraitScore;
extern AnsiString StateLevelText;
extern AnsiString TraitLevelText;

// A scale of the scoring key: direct items add their answer code, reversed items subtract it,
// and the constant is five times the number of reversed items.
struct TScale {
    std::vector<int> DirectItems;
    std::vector<int> ReversedItems;
    int Constant;
};
extern const TScale StateScale;
extern const TScale TraitScale;

int ScaleScore(const TScale &scale, const std::array<std::int32_t, ItemCount> &answers);
// "(низкая тревожность)" for 1 to 30, "(умеренная тревожность)" for 31 to 45, else high.
AnsiString LevelText(int score);

// "Тест Спилбергера-Ханина : Пункт № " and the item number.
AnsiString ItemCaption(int itemNumber);

// Records the answer to the statement on screen and moves on to the next statement, or, after
// the part's last one (limit), closes the screen and shows the screen that follows the part.
void StoreAnswer(int code, int limit, TForm *screen, TForm *nextScreen, TLabel *questionLabel);
