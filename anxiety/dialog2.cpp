// SPDX-License-Identifier: MIT
// The question screen of part two.
#include "dialog2.h"

#include "global.h"
#include "res.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5()
    : TQuestionForm(
          {.Form = {.ClientWidth = 689, .ClientHeight = 143, .Caption = "Тест Спилбергера-Ханина"},
           .Answers = TraitAnswerTexts,
           .Limit = ItemCount}) {}

TForm *TForm5::NextScreen() const {
    return Form6;
}
