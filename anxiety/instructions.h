// SPDX-License-Identifier: MIT
// What the two instruction screens share: a title, the instructions, OK and "Отмена".
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

#include <vector>

struct TInstructionLayout {
    TFormDesign Form;
    AnsiString Title;
    TBounds Memo;
    std::vector<AnsiString> Lines;
    TBounds Ok;
    TBounds Cancel;
};

class TInstructionForm : public TForm {
public:
    TLabel *Label1;
    TMemo *Memo1;
    TBitBtn *bbOk;
    TBitBtn *bbCancel;

protected:
    explicit TInstructionForm(const TInstructionLayout &layout);
    // The question screen of this part.
    virtual TForm *QuestionScreen() const = 0;
    void FormShow() override;
    void FormClose() override;

private:
    void bbOkClick();
    void bbCancelClick();
};
