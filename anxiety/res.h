// SPDX-License-Identifier: MIT
// The result screen: both scores with their level texts, computed each time it is shown.
#pragma once

#include "forms/Controls.h"
#include "forms/Form.h"

class TForm6 : public TForm {
public:
    TForm6();

    TLabel *Label1;
    TLabel *Label2;
    TLabel *lrt;
    TLabel *Label3;
    TLabel *Label5;
    TLabel *llt;
    TLabel *Label6;
    TBitBtn *bbOk;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void bbOkClick();
};

extern TForm6 *Form6;
