// SPDX-License-Identifier: MIT
// The key screen: every statement with its dot leader and answer, then the score and level text.
#pragma once

#include "Key.h"
#include "main.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/print/Printers.h"

#include <memory>
#include <string>

class TForm4 : public TForm {
public:
    TForm4();

    TLabel *ltext;
    TLabel *lres;
    TButton *bOk;
    TButton *bPrint;
    std::unique_ptr<TPrintDialog> PrintDialog1;

    int AnswerColumn() const { return FAnswerColumn; }
    // Draws the key's page on a printer's canvas, laid out in the printer's own pixels.
    void PrintKey(TCanvas &Canvas);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void bOkClick();
    void bPrintClick();

    // The key's entries, measured once for each measure the label has had.
    const TKeyEntries &Entries();

    int FAnswerColumn = 0;
    std::string FEntriesMeasure;
    TKeyEntries FEntries;
};

extern TForm4 *Form4;
