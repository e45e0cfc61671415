// SPDX-License-Identifier: MIT
// The question screens: one statement at a time, each press recorded by StoreAnswer.
#include "questions.h"

#include "global.h"
#include "main.h"

// The row below is laid out by hand, a button for each answer code; another answer needs its
// button and place here, and its member beside Button1 to Button4.
static_assert(AnswerCount == 4, "one answer button in the row for each answer code");

TQuestionForm::TQuestionForm(const TQuestionLayout &layout)
    : TForm(layout.Form), limit_(layout.Limit) {
    lQuetions = new TLabel(this, {.Bounds = {22, 18, 632, 50},
                                  .Caption = "Обычно я очень быстро устаю",
                                  .Font = {.Height = 17, .Bold = true, .Color = clBlack},
                                  .Alignment = taCenter,
                                  .WordWrap = true});
    Button1 = AnswerButton(1, {35, 87, 139, 39}, layout.Answers[0]);
    Button2 = AnswerButton(2, {201, 87, 119, 40}, layout.Answers[1]);
    Button3 = AnswerButton(3, {346, 87, 110, 40}, layout.Answers[2]);
    Button4 = AnswerButton(4, {476, 87, 159, 40}, layout.Answers[3]);
}

TButton *TQuestionForm::AnswerButton(int code, const TBounds &bounds, const AnsiString &caption) {
    auto *button = new TButton(this, {.Bounds = bounds,
                                      .Caption = caption,
                                      .Font = {.Height = 13, .Bold = true},
                                      .TabOrder = code - 1});
    button->OnClick = [this, code] { StoreAnswer(code, limit_, this, NextScreen(), lQuetions); };
    answerButtons_.at(code - 1) = button;
    return button;
}

void TQuestionForm::FormShow() {
    if (CurrentItem < 1 || CurrentItem > ItemCount)
        return;
    lQuetions->SetCaption(ItemTexts[CurrentItem - 1]);
    SetCaption(ItemCaption(CurrentItem));
}

void TQuestionForm::FormClose() {
    if (CurrentItem <= limit_)
        Form1->Show();
    else
        NextScreen()->Show();
}
