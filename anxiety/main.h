// SPDX-License-Identifier: MIT
// The start screen: what the inventory is, and the buttons to begin or to leave.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label2;
    TMemo *Memo1;
    TLabel *Label1;
    TBitBtn *bbBegin;
    TBitBtn *bbEnd;

protected:
    void FormShow() override;

private:
    void bbBeginClick();
    void bbEndClick();
};

extern TForm1 *Form1;
