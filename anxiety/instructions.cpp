// SPDX-License-Identifier: MIT
// The instruction screens: OK goes on to the part's questions, "Отмена" back to the start.
#include "instructions.h"

#include "main.h"

TInstructionForm::TInstructionForm(const TInstructionLayout &layout) : TForm(layout.Form) {
    Label1 = new TLabel(this, {.Bounds = {104, 3, 125, 25},
                               .Caption = layout.Title,
                               .Font = {.Height = 20},
                               .AutoSize = true});
    Memo1 = new TMemo(this, {.Bounds = layout.Memo,
                             .Lines = layout.Lines,
                             .Font = {.Height = 13, .Bold = true},
                             .TabOrder = 2});
    bbOk = new TBitBtn(this, bkOK,
                       {.Bounds = layout.Ok, .Font = {.Height = 13, .Bold = true}, .TabOrder = 0});
    bbCancel = new TBitBtn(this, bkAbort,
                           {.Bounds = layout.Cancel,
                            .Caption = "Отмена",
                            .Font = {.Height = 13, .Bold = true},
                            .TabOrder = 1});

    bbOk->OnClick = [this] { bbOkClick(); };
    bbCancel->OnClick = [this] { bbCancelClick(); };
}

void TInstructionForm::bbOkClick() {
    Hide();
    QuestionScreen()->Show();
}

void TInstructionForm::bbCancelClick() {
    Close();
}

// The instructions are the same for every person: the box is editable, but what one person typed
// there, or where they left the focus, does not reach the next.
void TInstructionForm::FormShow() {
    Memo1->RestoreLines();
    FocusFirstTabStop();
}

void TInstructionForm::FormClose() {
    Form1->Show();
}
