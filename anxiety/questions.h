// SPDX-License-Identifier: MIT
// What the two question screens share: the statement and four answer buttons.
#pragma once

#include "Inventory.h"

#include "forms/Controls.h"
#include "forms/Form.h"

#include <array>

struct TQuestionLayout {
    TFormDesign Form;
    std::array<AnsiString, AnswerCount> Answers;
    int Limit;
};

class TQuestionForm : public TForm {
public:
    TLabel *lQuetions;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;

    // The answer buttons from the left: the one at code - 1 answers code.
    const std::array<TButton *, AnswerCount> &AnswerButtons() const { return answerButtons_; }

protected:
    explicit TQuestionForm(const TQuestionLayout &layout);
    // The screen that follows this part.
    virtual TForm *NextScreen() const = 0;
    void FormShow() override;
    void FormClose() override;

private:
    TButton *AnswerButton(int code, const TBounds &bounds, const AnsiString &caption);
    int limit_;
    std::array<TButton *, AnswerCount> answerButtons_{};
};
