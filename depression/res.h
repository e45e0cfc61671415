// SPDX-License-Identifier: MIT
// The result screen: the score of the run, with the way on to the start or the key screen.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

class TForm3 : public TForm {
public:
    TForm3();

    TLabel *Label1;
    TBitBtn *bbOk;
    TBitBtn *bbKey;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void bbOkClick();
    void bbKeyClick();

    // Where closing leads: the start screen, or the key screen.
    bool FBackToStart = true;
};

extern TForm3 *Form3;
