// The key screen: every statement with its dot leader and answer, then the score and level text.
#pragma once

#include "depression/main.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/print/Printers.h"

#include <functional>
#include <memory>

// The key's two label texts, and the width a numbered statement's leader must carry it past.
struct TKeyTexts {
    AnsiString List;
    AnsiString AnswerColumn;
    int AnswerColumnWidth = 0;
};

// Measures a text whole, as one line, with any carriage return counted as a character.
using TTextWidth = std::function<int(const AnsiString &)>;

// Builds the key: the numbered statements with dot leaders (item 6 on two lines), the answer
// column aligned with them row by row, then a blank row, the score and the level text.
TKeyTexts KeyTexts(const std::array<AnsiString, ItemCount> &itemTexts,
                   const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                   const AnsiString &levelText, const TTextWidth &textWidth);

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

    int FAnswerColumn = 0;
};

extern TForm4 *Form4;
