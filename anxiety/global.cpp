// SPDX-License-Identifier: MIT
// The run in progress, and the moves of the question screens as it records each answer.
#include "global.h"

#include "forms/Controls.h"
#include "forms/Form.h"

TInventoryRun CurrentRun;
TAnswers &Answers = CurrentRun.Answers;
std::int32_t &CurrentItem = CurrentRun.CurrentItem;
std::int32_t &StateScore = CurrentRun.StateScore;
std::int32_t &TraitScore = CurrentRun.TraitScore;
AnsiString &StateLevelText = CurrentRun.StateLevelText;
AnsiString &TraitLevelText = CurrentRun.TraitLevelText;

AnsiString ItemCaption(int itemNumber) {
    return AnsiString("Тест Спилбергера-Ханина : Пункт № ") + IntToStr(itemNumber);
}

void StoreAnswer(int code, int limit, TForm *screen, TForm *nextScreen, TLabel *questionLabel) {
    if (!CurrentRun.StoreAnswer(code))
        return;
    if (CurrentItem > limit) {
        screen->Close();
        nextScreen->Show();
    } else {
        questionLabel->SetCaption(ItemTexts[CurrentItem - 1]);
        screen->SetCaption(ItemCaption(CurrentItem));
    }
}
