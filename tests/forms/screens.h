// SPDX-License-Identifier: MIT
// Two small screens to drive the layer with: a main screen and a second one, each with an
// OK-style button, a plain button, an editable memo and a read-only one.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

class TTestScreen : public TForm {
public:
    explicit TTestScreen(const AnsiString &caption);

    TBitBtn *bbOk;
    TButton *bOther;
    TMemo *mEditable;
    TMemo *mReadOnly;
    TLabel *lLeft;
    TLabel *lRight;

    int Shows = 0;
    int Closes = 0;
    int OkPresses = 0;
    int OtherPresses = 0;
    bool VisibleDuringClose = false;

protected:
    void FormShow() override { ++Shows; }
    void FormClose() override {
        ++Closes;
        VisibleDuringClose = Visible();
    }
};

extern TTestScreen *MainScreen;
extern TTestScreen *SecondScreen;
void CreateTestScreens();
