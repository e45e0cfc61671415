// SPDX-License-Identifier: MIT
// The start screen with the instructions, and the one run of the scale that the screens share,
// under its program-wide names.
#pragma once

#include "Scale.h"

#include "forms/Controls.h"
#include "forms/Form.h"

extern TScaleRun CurrentRun;
extern TAnswers &Answers;
extern std::int32_t &DirectSum;
extern std::int32_t &ReverseSum;
extern std::int32_t &TotalScore;
extern AnsiString &LevelText;

class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label1;
    TBitBtn *bbBegin;
    TBitBtn *bbEnd;

private:
    void bbBeginClick();
    void bbEndClick();
};

extern TForm1 *Form1;
