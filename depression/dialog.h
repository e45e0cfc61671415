// SPDX-License-Identifier: MIT
// The question screen: one statement at a time, answered with one of four frequency buttons.
#pragma once

#include "Scale.h"

#include "forms/Controls.h"
#include "forms/Form.h"

#include <array>

class TForm2 : public TForm {
public:
    TForm2();

    TLabel *lQuetions;
    TBitBtn *Button1;
    TBitBtn *Button2;
    TBitBtn *Button3;
    TBitBtn *Button4;

    // The answer buttons from the left: the one at code - 1 answers code.
    const std::array<TBitBtn *, AnswerCount> &AnswerButtons() const { return answerButtons_; }

    // Takes the answer code pressed for the statement on screen: the run stores it and the
    // screen moves on to the next statement; after the 20th, leads to the result screen.
    void GetAnswer(int code);
    int ItemNo() const { return FItemNo; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TBitBtn *AnswerButton(int code, const TBounds &bounds);
    void ShowItem();

    int FItemNo = 1;
    std::array<TBitBtn *, AnswerCount> answerButtons_{};
};

extern TForm2 *Form2;
