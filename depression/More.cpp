// The key screen of the scale; it builds its texts afresh each time it is shown.
#include "depression/More.h"

#include <algorithm>
#include <string>

TForm4 *Form4 = nullptr;

namespace {

// "  6. " for 1 to 9, "12. " for 10 to 20.
AnsiString ItemNumber(int itemNo) {
    return AnsiString(itemNo < 10 ? "  " : "") + IntToStr(itemNo) + ". ";
}

// The width of one leader dot, from a run of dots measured once.
double DotWidth(const TTextWidth &textWidth) {
    constexpr int kRun = 64;
    return textWidth(AnsiString::FromBytes(std::string(kRun, '.'))) / double(kRun);
}

// Appends dots while the measured width, less the part not counted, is at most the limit.
// Measuring the whole entry again for every dot is slow; instead the stopping point is aimed at
// from the dot's width and then confirmed by exact measures of the entry.
void AppendLeader(AnsiString &entry, int uncounted, int limit, const TTextWidth &textWidth,
                  double dotWidth) {
    int width = textWidth(entry) - uncounted;
    if (width > limit)
        return;
    if (dotWidth < 2) {
        // Dots this narrow may leave the rounded width unchanged: one dot at a time.
        while (width <= limit) {
            entry += ".";
            const int wider = textWidth(entry) - uncounted;
            if (wider <= width) // a measure that gives a dot no width would never reach the limit
                break;
            width = wider;
        }
        return;
    }
    // The first dot may be kerned against the text before it, so it is measured on its own.
    entry += ".";
    const int withOne = textWidth(entry) - uncounted;
    if (withOne > limit || withOne <= width)
        return;
    // Every further dot widens the entry by at least a pixel; find the first count past the
    // limit, starting from the estimate.
    const auto widthWith = [&](int dots) {
        return textWidth(entry + AnsiString::FromBytes(std::string(dots - 1, '.'))) - uncounted;
    };
    int dots = 2 + static_cast<int>((limit - withOne) / dotWidth);
    while (widthWith(dots) <= limit)
        ++dots;
    while (dots > 2 && widthWith(dots - 1) > limit)
        --dots;
    entry += AnsiString::FromBytes(std::string(dots - 1, '.'));
}

} // namespace

TKeyTexts KeyTexts(const std::array<AnsiString, ItemCount> &itemTexts,
                   const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                   const AnsiString &levelText, const TTextWidth &textWidth) {
    TKeyTexts key;
    for (const AnsiString &text : itemTexts) {
        const int width = textWidth(text);
        if (width > key.AnswerColumnWidth)
            key.AnswerColumnWidth = width;
    }
    key.AnswerColumnWidth += 2 * textWidth("A");
    const double dotWidth = DotWidth(textWidth);

    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        const bool twoLines = itemNo == 6;
        const AnsiString answer = IntToStr(answers[itemNo - 1]);
        AnsiString entry = ItemNumber(itemNo);
        if (twoLines) {
            entry += ItemSixFirstPiece + CR + ItemSixSecondPiece;
            key.AnswerColumn += CR + answer + CR;
        } else {
            entry += itemTexts[itemNo - 1];
            key.AnswerColumn += answer + CR;
        }
        // Item 6's leader follows its second line and is measured without that line.
        AppendLeader(entry, twoLines ? textWidth(ItemSixSecondPiece) : 0, key.AnswerColumnWidth,
                     textWidth, dotWidth);
        key.List += entry + CR;
    }
    key.List += CR + "Уровень Депрессии : " + IntToStr(totalScore) + CR + levelText;
    return key;
}

TForm4::TForm4()
    : TForm({.ClientWidth = 491, .ClientHeight = 465, .Caption = "Шкала Депрессии - подробнее"}) {
    ltext =
        new TLabel(this, {.Bounds = {24, 24, 426, 393}, .Caption = "ltext", .Transparent = false});
    lres =
        new TLabel(this, {.Bounds = {450, 24, 34, 385}, .Caption = "lres", .Transparent = false});
    bOk = new TButton(this, {.Bounds = {229, 424, 97, 33}, .Caption = "Ok", .TabOrder = 0});
    bPrint = new TButton(this, {.Bounds = {363, 424, 97, 33}, .Caption = "Печать", .TabOrder = 1});
    PrintDialog1 = std::make_unique<TPrintDialog>(this);

    bOk->OnClick = [this] { bOkClick(); };
    bPrint->OnClick = [this] { bPrintClick(); };
}

void TForm4::FormShow() {
    const TKeyTexts key =
        KeyTexts(ItemTexts, Answers, TotalScore, LevelText,
                 [this](const AnsiString &text) { return ltext->TextWidth(text); });
    FAnswerColumn = key.AnswerColumnWidth;
    ltext->SetCaption(key.List);
    lres->SetCaption(key.AnswerColumn);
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

void TForm4::PrintKey(TCanvas &Canvas) {
    const TTextWidth printerWidth = [&Canvas](const AnsiString &text) {
        return Canvas.TextWidth(text);
    };
    const int LineStep = 2 * Canvas.TextHeight("A");
    int widest = 0;
    for (const AnsiString &text : ItemTexts)
        widest = std::max(widest, printerWidth(text));
    FAnswerColumn = widest + 4 * printerWidth("A");
    const double dotWidth = DotWidth(printerWidth);

    Canvas.TextOut(10, 10, "Вопрос ");
    Canvas.TextOut(10 + FAnswerColumn, 10, "Ответ");
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        // Item 6 is printed on one line, as ItemTexts holds it.
        AnsiString entry = ItemNumber(itemNo) + ItemTexts[itemNo - 1];
        AppendLeader(entry, 0, FAnswerColumn, printerWidth, dotWidth);
        const int y = itemNo * LineStep + 60;
        Canvas.TextOut(10, y, entry);
        Canvas.TextOut(10 + FAnswerColumn, y, "  " + IntToStr(Answers[itemNo - 1]));
    }
    Canvas.TextOut(10, 23 * LineStep + 10, "Уровень Депрессии : " + IntToStr(TotalScore));
    Canvas.TextOut(10, 24 * LineStep + 10, LevelText);
}

void TForm4::FormClose() {
    Form1->Show();
}
