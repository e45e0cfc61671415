// SPDX-License-Identifier: MIT
// The instructions before part two (how the person usually feels).
#pragma once

#include "instructions.h"

class TForm3 : public TInstructionForm {
public:
    TForm3();

protected:
    TForm *QuestionScreen() const override;
};

extern TForm3 *Form3;
