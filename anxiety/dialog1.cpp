// SPDX-License-Identifier: MIT
// The question screen of part one.
#include "dialog1.h"

#include "global.h"
#include "part2.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4()
    : TQuestionForm(
          {.Form = {.ClientWidth = 672, .ClientHeight = 135, .Caption = "Тест Спилбергера-Ханина"},
           .Answers = StateAnswerTexts,
           .Limit = PartLength}) {}

TForm *TForm4::NextScreen() const {
    return Form3;
}
