// SPDX-License-Identifier: MIT
// The instructions before part one (how the person feels at this moment).
#pragma once

#include "instructions.h"

class TForm2 : public TInstructionForm {
public:
    TForm2();

protected:
    TForm *QuestionScreen() const override;
};

extern TForm2 *Form2;
