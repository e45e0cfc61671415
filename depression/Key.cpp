// SPDX-License-Identifier: MIT
// The key's texts and page. A leader's end is found by measuring the entry as it grows: the
// dot's width aims at the end, and exact measures confirm it.
#include "Key.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// "  6. " and the statement for 1 to 9, "12. " and the statement for 10 to 20.
AnsiString NumberedEntry(int itemNo, const AnsiString &statement) {
    return AnsiString(itemNo < 10 ? "  " : "") + IntToStr(itemNo) + ". " + statement;
}

AnsiString ScoreLine(int totalScore) {
    return "Уровень Депрессии : " + IntToStr(totalScore);
}

// The largest width among the statements; a later one counts only when strictly wider.
int WidestStatement(const std::array<AnsiString, ItemCount> &itemTexts,
                    const TTextWidth &textWidth) {
    int widest = 0;
    for (const AnsiString &text : itemTexts)
        widest = std::max(widest, textWidth(text));
    return widest;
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

// The page's geometry: left margin, header row, rows two text cells apart.
constexpr int kMargin = 10;
constexpr int kItemsTop = 60;

} // namespace

TKeyEntries KeyEntries(const std::array<AnsiString, ItemCount> &itemTexts,
                       const TTextWidth &textWidth) {
    TKeyEntries key;
    key.AnswerColumnWidth = WidestStatement(itemTexts, textWidth) + 2 * textWidth("A");
    const double dotWidth = DotWidth(textWidth);
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        const bool twoLines = itemNo == 6;
        AnsiString &entry = key.Entries[itemNo - 1];
        entry = NumberedEntry(itemNo, twoLines ? ItemSixFirstPiece + CR + ItemSixSecondPiece
                                               : itemTexts[itemNo - 1]);
        // Item 6's leader follows its second line and is measured without that line.
        AppendLeader(entry, twoLines ? textWidth(ItemSixSecondPiece) : 0, key.AnswerColumnWidth,
                     textWidth, dotWidth);
    }
    return key;
}

TKeyTexts KeyTexts(const TKeyEntries &entries, const std::array<std::int32_t, ItemCount> &answers,
                   int totalScore, const AnsiString &levelText) {
    TKeyTexts key;
    key.AnswerColumnWidth = entries.AnswerColumnWidth;
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        const AnsiString answer = IntToStr(answers[itemNo - 1]);
        key.AnswerColumn += itemNo == 6 ? CR + answer + CR : answer + CR;
        key.List += entries.Entries[itemNo - 1] + CR;
    }
    key.List += CR + ScoreLine(totalScore) + CR + levelText;
    return key;
}

TKeyTexts KeyTexts(const std::array<AnsiString, ItemCount> &itemTexts,
                   const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                   const AnsiString &levelText, const TTextWidth &textWidth) {
    return KeyTexts(KeyEntries(itemTexts, textWidth), answers, totalScore, levelText);
}

std::vector<TSpokenKeyRow> SpokenKeyRows(const std::array<AnsiString, ItemCount> &itemTexts,
                                         const std::array<std::int32_t, ItemCount> &answers,
                                         int totalScore, const AnsiString &levelText) {
    std::vector<TSpokenKeyRow> rows;
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        // Item 6 takes two lines, so the items after it are a line further down.
        const int line = itemNo <= 6 ? itemNo - 1 : itemNo;
        rows.push_back({IntToStr(itemNo) + ". " + itemTexts[itemNo - 1] + ". Ответ " +
                            IntToStr(answers[itemNo - 1]),
                        line, itemNo == 6 ? 2 : 1});
    }
    // A blank line, then the score and the level.
    rows.push_back({ScoreLine(totalScore), ItemCount + 2, 1});
    rows.push_back({levelText, ItemCount + 3, 1});
    return rows;
}

TKeyPage KeyPage(const std::array<AnsiString, ItemCount> &itemTexts,
                 const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                 const AnsiString &levelText, const TTextWidth &textWidth, int textHeight) {
    TKeyPage page;
    const int lineStep = 2 * textHeight;
    page.AnswerColumn = WidestStatement(itemTexts, textWidth) + 4 * textWidth("A");
    const int answerX = kMargin + page.AnswerColumn;
    const double dotWidth = DotWidth(textWidth);

    page.Lines.push_back({kMargin, kMargin, "Вопрос "});
    page.Lines.push_back({answerX, kMargin, "Ответ"});
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
        AnsiString entry = NumberedEntry(itemNo, itemTexts[itemNo - 1]);
        AppendLeader(entry, 0, page.AnswerColumn, textWidth, dotWidth);
        const int y = itemNo * lineStep + kItemsTop;
        page.Lines.push_back({kMargin, y, entry});
        page.Lines.push_back({answerX, y, "  " + IntToStr(answers[itemNo - 1])});
    }
    page.Lines.push_back({kMargin, 23 * lineStep + kMargin, ScoreLine(totalScore)});
    page.Lines.push_back({kMargin, 24 * lineStep + kMargin, levelText});

    for (const TPageLine &line : page.Lines) {
        page.Width = std::max(page.Width, line.X + textWidth(line.Text));
        page.Height = std::max(page.Height, line.Y + textHeight);
    }
    return page;
}

double FitFactor(const TKeyPage &page, int areaWidth, int areaHeight) {
    double factor = 1;
    if (page.Width > areaWidth && page.Width > 0)
        factor = std::min(factor, double(std::max(areaWidth, 0)) / page.Width);
    if (page.Height > areaHeight && page.Height > 0)
        factor = std::min(factor, double(std::max(areaHeight, 0)) / page.Height);
    return factor;
}
