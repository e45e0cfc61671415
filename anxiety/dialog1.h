// SPDX-License-Identifier: MIT
// The question screen of part one, items 1 to 20: how true each statement is at this moment.
#pragma once

#include "questions.h"

class TForm4 : public TQuestionForm {
public:
    TForm4();

protected:
    TForm *NextScreen() const override;
};

extern TForm4 *Form4;
