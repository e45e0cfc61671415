// SPDX-License-Identifier: MIT
// The two test screens.
#include "tests/forms/screens.h"

#include "forms/Application.h"

TTestScreen *MainScreen = nullptr;
TTestScreen *SecondScreen = nullptr;

TTestScreen::TTestScreen(const AnsiString &caption)
    : TForm({.ClientWidth = 300, .ClientHeight = 200, .Caption = caption}) {
    lLeft = new TLabel(this, {.Bounds = {10, 4, 50, 16}, .Caption = "Слева", .AutoSize = true});
    lRight = new TLabel(this, {.Bounds = {200, 4, 80, 16},
                               .Caption = "Справа",
                               .AutoSize = true,
                               .Alignment = taRightJustify});
    mEditable = new TMemo(this, {.Bounds = {10, 24, 280, 60}, .Lines = {"строка"}, .TabOrder = 2});
    mReadOnly = new TMemo(this, {.Bounds = {10, 90, 280, 50},
                                 .Lines = {"только для чтения"},
                                 .TabStop = false,
                                 .ReadOnly = true,
                                 .HideSelection = false,
                                 .WantReturns = false});
    bOther = new TButton(this, {.Bounds = {160, 150, 90, 34}, .Caption = "Другая", .TabOrder = 1});
    bbOk = new TBitBtn(this, bkOK, {.Bounds = {40, 150, 90, 34}, .TabOrder = 0});
    bbOk->OnClick = [this] { ++OkPresses; };
    bOther->OnClick = [this] { ++OtherPresses; };
}

void CreateTestScreens() {
    Application->CreateForm(MainScreen, "Главный экран");
    Application->CreateForm(SecondScreen, "Второй экран ");
}
