// SPDX-License-Identifier: MIT
// The start screen of the inventory; showing it starts a new run.
#include "main.h"

#include "global.h"
#include "part1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1()
    : TForm({.ClientWidth = 339, .ClientHeight = 255, .Caption = "Тест Спилбергера-Ханина"}) {
    Label2 = new TLabel(this, {.Bounds = {42, 7, 268, 25},
                               .Caption = "Тест Спилбергера-Ханина",
                               .Font = {.Height = 20, .Bold = true, .Color = clBlue},
                               .AutoSize = true});
    Memo1 = new TMemo(
        this,
        {.Bounds = {6, 44, 329, 145},
         .Lines = {"     Данный тест является надежным и ", "информативным способом самооценки ",
                   "уровня тревожности в данный момент ", "(реактивная тревожность как состояние) ",
                   "и личностной тревожности (как ", "устойчивая характеристика человека). ",
                   "     Автор теста: Ч. Д. Спилбергер, ", "русская адаптация: Ю. Л. Ханин."},
         .Font = {.Height = 13, .Bold = true},
         .TabStop = false,
         .ReadOnly = true,
         .HideSelection = false,
         .WantReturns = false});
    Label1 =
        new TLabel(this, {.Bounds = {255, 191, 79, 16}, .Caption = "@Лармета", .AutoSize = true});
    bbBegin = new TBitBtn(this, bkOK,
                          {.Bounds = {40, 213, 91, 34},
                           .Caption = "Начать",
                           .Font = {.Height = 13, .Bold = true},
                           .TabOrder = 0});
    bbEnd = new TBitBtn(this, bkAbort,
                        {.Bounds = {195, 213, 91, 34},
                         .Caption = "Выход",
                         .Font = {.Height = 13, .Bold = true},
                         .TabOrder = 1});

    bbBegin->OnClick = [this] { bbBeginClick(); };
    bbEnd->OnClick = [this] { bbEndClick(); };
}

void TForm1::FormShow() {
    CurrentRun.Start();
}

void TForm1::bbBeginClick() {
    Hide();
    Form2->Show();
}

void TForm1::bbEndClick() {
    Close();
}
