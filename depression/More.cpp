// The key screen of the scale; it builds its texts afresh each time it is shown.
#include "depression/More.h"

#include "depression/SpokenKey.h"

#include "forms/Accessibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

TForm4 *Form4 = nullptr;

namespace {

// "  6. " for 1 to 9, "12. " for 10 to 20.
AnsiString ItemNumber(int itemNo) {
    return AnsiString(itemNo < 10 ? "  " : "") + IntToStr(itemNo) + ". ";
}

// A run of leader dots.
AnsiString Dots(int count) {
    return AnsiString::FromBytes(std::string(count, '.'));
}

// The width of one leader dot, from a run of dots measured once.
double DotWidth(const TTextWidth &textWidth) {
    constexpr int kRun = 64;
    return textWidth(Dots(kRun)) / double(kRun);
}

// Appends dots while the measured width, less the part not counted, is at most the limit.
// Rather than measuring the whole entry again for every dot, the stopping point is aimed at from
// the dot's width and confirmed by exact measures of the entry with that many dots.
void AppendLeader(AnsiString &entry, int uncounted, int limit, const TTextWidth &textWidth,
                  double dotWidth) {
    const int bare = textWidth(entry) - uncounted;
    if (bare > limit)
        return;
    if (dotWidth < 2) {
        // Dots this narrow may leave the rounded width unchanged: one dot at a time.
        int width = bare;
        while (width <= limit) {
            entry += ".";
            const int wider = textWidth(entry) - uncounted;
            if (wider <= width) // a measure that gives a dot no width would never reach the limit
                break;
            width = wider;
        }
        return;
    }
    // From one dot to the next the measured width grows by the dot's width rounded down or up;
    // the run of dots gives that width to within 1/128 of a pixel.
    const int leastStep = static_cast<int>(std::floor(dotWidth - 1.0 / 128));
    const auto widthWith = [&](int dots) { return textWidth(entry + Dots(dots)) - uncounted; };
    int within = 0; // the most dots known to keep the width at most the limit
    int past = std::numeric_limits<int>::max(); // the fewest known to carry it past
    int dots = 1 + static_cast<int>((limit - bare) / dotWidth);
    while (past != within + 1) {
        const int width = widthWith(dots);
        if (width <= limit) {
            within = dots++;
        } else {
            past = dots;
            if (dots >= 2 && width - leastStep <= limit)
                within = dots - 1; // one dot fewer is within the limit by difference
            else
                --dots;
        }
    }
    entry += Dots(past);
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
    SetSpokenText(bOk, "\u041e\u043a"); // "Ок": the caption's Latin letters read in Russian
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
    SetSpokenText(ltext, SpokenKey(ItemTexts, Answers, TotalScore, LevelText));
    SetSpokenText(lres, "");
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
