// SPDX-License-Identifier: MIT
// The result screen of the scale; it scores the answers each time it is shown.
#include "res.h"

#include "More.h"
#include "main.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3()
    : TForm({.ClientWidth = 288, .ClientHeight = 124, .Caption = "Шкала Депрессии - результат"}) {
    Label1 = new TLabel(this, {.Bounds = {46, 37, 167, 20},
                               .Caption = "Уровень Депрессии",
                               .Font = {.Height = 17, .Color = clPurple},
                               .AutoSize = true});
    // "Oк": a Latin capital O and a Cyrillic small ka, as the design has it.
    bbOk =
        new TBitBtn(this, bkOK, {.Bounds = {48, 79, 86, 34}, .Caption = "O\u043a", .TabOrder = 0});
    bbOk->SetSpokenText("\u041e\u043a"); // "Ок", spoken as the Russian word it looks like
    bbKey =
        new TBitBtn(this, bkHelp, {.Bounds = {166, 79, 86, 34}, .Caption = "Ключ", .TabOrder = 1});

    bbOk->OnClick = [this] { bbOkClick(); };
    bbKey->OnClick = [this] { bbKeyClick(); };
}

void TForm3::FormShow() {
    FBackToStart = true;
    CurrentRun.ScoreAnswers();
    Label1->SetCaption(AnsiString("Уровень Депрессии : ") + IntToStr(TotalScore));
}

void TForm3::bbOkClick() {
    FBackToStart = true;
    Close();
}

void TForm3::bbKeyClick() {
    FBackToStart = false;
    Close();
}

void TForm3::FormClose() {
    if (FBackToStart)
        Form1->Show();
    else
        Form4->Show();
}
