// SPDX-License-Identifier: MIT
// The key screen of the scale; each showing composes its texts from the run.
#include "More.h"

#include "Key.h"

#include <utility>
#include <vector>

TForm4 *Form4 = nullptr;

TForm4::TForm4()
    : TForm({.ClientWidth = 491, .ClientHeight = 465, .Caption = "Шкала Депрессии - подробнее"}) {
    ltext =
        new TLabel(this, {.Bounds = {24, 24, 426, 393}, .Caption = "ltext", .Transparent = false});
    lres =
        new TLabel(this, {.Bounds = {450, 24, 34, 385}, .Caption = "lres", .Transparent = false});
    bOk = new TButton(this, {.Bounds = {229, 424, 97, 33}, .Caption = "Ok", .TabOrder = 0});
    bPrint = new TButton(this, {.Bounds = {363, 424, 97, 33}, .Caption = "Печать", .TabOrder = 1});
    bOk->SetSpokenText("\u041e\u043a"); // "Ок": the caption's Latin letters read in Russian
    lres->SetSpokenText("");            // the answers are spoken with their statements
    ltext->SetSpokenText("Ключ по строкам: 20 пунктов с ответами, уровень депрессии и его оценка");
    PrintDialog1 = std::make_unique<TPrintDialog>(this);

    bOk->OnClick = [this] { bOkClick(); };
    bPrint->OnClick = [this] { bPrintClick(); };
}

// The statements and the label's measure fix the entries; a showing composes them with the run.
const TKeyEntries &TForm4::Entries() {
    std::string measure = ltext->MeasureName();
    if (measure != FEntriesMeasure) {
        FEntries = KeyEntries(ItemTexts,
                              [this](const AnsiString &text) { return ltext->TextWidth(text); });
        FEntriesMeasure = std::move(measure);
    }
    return FEntries;
}

void TForm4::FormShow() {
    const TKeyTexts key = KeyTexts(Entries(), Answers, TotalScore, LevelText);
    FAnswerColumn = key.AnswerColumnWidth;
    ltext->SetCaption(key.List);
    lres->SetCaption(key.AnswerColumn);
    // A screen reader reads the key row by row, after "Печать" in the tab order.
    std::vector<TSpokenRow> rows;
    for (const TSpokenKeyRow &row : SpokenKeyRows(ItemTexts, Answers, TotalScore, LevelText))
        rows.push_back({row.Text, row.FirstLine, row.LineCount});
    ltext->SetSpokenRows(rows, 2);
}

void TForm4::FormClose() {
    Form1->Show();
}

void TForm4::bOkClick() {
    Close();
}

// Prints the key on one page. The printer object lives for this job only and is released on
// every way out.
void TForm4::bPrintClick() {
    const auto Printer = std::make_unique<TPrinter>();
    PrintDialog1->Options = poPageNums;
    PrintDialog1->FromPage = 1;
    PrintDialog1->ToPage = 1;
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = 1;
    if (!PrintDialog1->Execute())
        return;
    // The job prints on the printer, with the settings and copies, chosen in the dialog.
    Printer->SelectFrom(*PrintDialog1);
    Printer->SetCopies(PrintDialog1->Copies);
    Printer->BeginDoc("");
    PrintKey(Printer->Canvas());
    Printer->EndDoc();
}

// The page is laid out in the printer's pixels; on paper too small for it, it is drawn smaller
// as a whole, so that every row and the answers stay on the page in their proportions.
void TForm4::PrintKey(TCanvas &Canvas) {
    const TKeyPage page = KeyPage(
        ItemTexts, Answers, TotalScore, LevelText,
        [&Canvas](const AnsiString &text) { return Canvas.TextWidth(text); },
        Canvas.TextHeight("A"));
    FAnswerColumn = page.AnswerColumn;
    Canvas.SetZoom(FitFactor(page, Canvas.Width(), Canvas.Height()));
    for (const TPageLine &line : page.Lines)
        Canvas.TextOut(line.X, line.Y, line.Text);
}
