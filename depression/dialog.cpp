// SPDX-License-Identifier: MIT
// The question screen of the scale.
#include "dialog.h"

#include "main.h"
#include "res.h"

TForm2 *Form2 = nullptr;

// The row below is laid out by hand, a button for each answer code; another answer needs its
// button and place here, and its member beside Button1 to Button4.
static_assert(AnswerCount == 4, "one answer button in the row for each answer code");

TForm2::TForm2() : TForm({.ClientWidth = 720, .ClientHeight = 128, .Caption = "Шкала Депрессии "}) {
    lQuetions = new TLabel(this, {.Bounds = {16, 22, 689, 51},
                                  .Caption = "Я чувствую подавленность",
                                  .Font = {.Height = 17, .Bold = true, .Color = clNavy},
                                  .Alignment = taCenter,
                                  .WordWrap = true});
    Button1 = AnswerButton(1, {8, 80, 180, 39});
    Button2 = AnswerButton(2, {208, 80, 119, 39});
    Button3 = AnswerButton(3, {344, 80, 110, 39});
    Button4 = AnswerButton(4, {480, 80, 237, 39});
}

TBitBtn *TForm2::AnswerButton(int code, const TBounds &bounds) {
    auto *button = new TBitBtn(this, bkCustom,
                               {.Bounds = bounds,
                                .Caption = AnswerTexts[code - 1],
                                .Font = {.Height = 13, .Bold = true, .Color = clBlack},
                                .TabOrder = code - 1});
    button->OnClick = [this, code] { GetAnswer(code); };
    answerButtons_.at(code - 1) = button;
    return button;
}

void TForm2::ShowItem() {
    lQuetions->SetCaption(ItemTexts[FItemNo - 1]);
    SetCaption(AnsiString("Шкала Депрессии : Пункт № ") + IntToStr(FItemNo));
}

void TForm2::FormShow() {
    FItemNo = 1;
    ShowItem();
}

void TForm2::GetAnswer(int code) {
    // Only a statement on screen takes an answer; once all 20 are in, nothing more is stored.
    if (!CurrentRun.StoreAnswer(FItemNo, code))
        return;
    ++FItemNo;
    if (FItemNo < ItemCount + 1) {
        ShowItem();
    } else {
        Close();
        Form3->Show();
    }
}

void TForm2::FormClose() {
    if (FItemNo <= ItemCount)
        Form1->Show();
    else
        Form3->Show();
}
