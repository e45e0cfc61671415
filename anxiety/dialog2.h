// SPDX-License-Identifier: MIT
// The question screen of part two, items 21 to 40: how often each statement holds.
#pragma once

#include "questions.h"

class TForm5 : public TQuestionForm {
public:
    TForm5();

protected:
    TForm *NextScreen() const override;
};

extern TForm5 *Form5;
