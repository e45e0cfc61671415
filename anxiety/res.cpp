// SPDX-License-Identifier: MIT
// The result screen of the inventory.
#include "res.h"

#include "global.h"
#include "main.h"

TForm6 *Form6 = nullptr;

namespace {
const TFont kResultFont = {.Name = "MS Serif", .Height = 22, .Bold = true, .Color = clBlack};
}

TForm6::TForm6()
    : TForm({.ClientWidth = 360,
             .ClientHeight = 233,
             .Caption = "Тест Спилбергера-Ханина - результат"}) {
    Label1 = new TLabel(this, {.Bounds = {67, 10, 224, 29},
                               .Caption = "Результаты теста:",
                               .Font = {.Height = 25, .Bold = true, .Color = clBlue},
                               .AutoSize = true});
    Label2 = new TLabel(
        this,
        {.Bounds = {27, 53, 281, 34}, .Caption = "Реактивная тревожность: ", .Font = kResultFont});
    lrt = new TLabel(this, {.Bounds = {318, 53, 23, 23},
                            .Caption = "40",
                            .Font = kResultFont,
                            .AutoSize = true,
                            .Alignment = taRightJustify});
    Label3 = new TLabel(this, {.Bounds = {100, 83, 241, 31},
                               .Caption = "(умеренная тревожность)",
                               .Alignment = taRightJustify});
    Label5 = new TLabel(
        this,
        {.Bounds = {27, 123, 281, 34}, .Caption = "Личностная тревожность: ", .Font = kResultFont});
    llt = new TLabel(this, {.Bounds = {318, 123, 23, 23},
                            .Caption = "40",
                            .Font = kResultFont,
                            .AutoSize = true,
                            .Alignment = taRightJustify});
    Label6 = new TLabel(this, {.Bounds = {100, 155, 241, 31},
                               .Caption = "(умеренная тревожность)",
                               .Alignment = taRightJustify});
    bbOk = new TBitBtn(
        this, bkOK,
        {.Bounds = {125, 191, 93, 34}, .Font = {.Height = 13, .Bold = true}, .TabOrder = 0});

    bbOk->OnClick = [this] { bbOkClick(); };
}

void TForm6::FormShow() {
    CurrentRun.ScoreAnswers();
    lrt->SetCaption(IntToStr(StateScore));
    llt->SetCaption(IntToStr(TraitScore));
    Label3->SetCaption(StateLevelText);
    Label6->SetCaption(TraitLevelText);
}

void TForm6::bbOkClick() {
    Close();
}

void TForm6::FormClose() {
    Form1->Show();
}
