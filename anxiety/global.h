// SPDX-License-Identifier: MIT
// The one run of the inventory that the screens share, under its program-wide names, and the
// routine that records an answer and moves the question screen on.
#pragma once

#include "Inventory.h"

class TForm;
class TLabel;

extern TInventoryRun CurrentRun;
extern TAnswers &Answers;
extern std::int32_t &CurrentItem;
extern std::int32_t &StateScore;
extern std::int32_t &TraitScore;
extern AnsiString &StateLevelText;
extern AnsiString &TraitLevelText;

// "Тест Спилбергера-Ханина : Пункт № " and the item number.
AnsiString ItemCaption(int itemNumber);

// Records the answer to the statement on screen and moves on to the next statement, or, after
// the part's last one (limit), closes the screen and shows the screen that follows the part.
void StoreAnswer(int code, int limit, TForm *screen, TForm *nextScreen, TLabel *questionLabel);
