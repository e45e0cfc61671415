// SPDX-License-Identifier: MIT
// The scale's key as texts: the key screen's two label texts and the printed page's positioned
// lines, both measured with the widths of the surface they are shown on.
#pragma once

#include "Scale.h"

#include <functional>
#include <vector>

// Measures a text whole, as one line, with any carriage return counted as a character.
using TTextWidth = std::function<int(const AnsiString &)>;

// The key's two label texts, and the width a numbered statement's leader must carry it past.
struct TKeyTexts {
    AnsiString List;
    AnsiString AnswerColumn;
    int AnswerColumnWidth = 0;
};

// The numbered statements, each with its dot leader (item 6's on its second line), and the
// answer column's width, as one measure gives them: the part of the key no run changes.
struct TKeyEntries {
    std::array<AnsiString, ItemCount> Entries;
    int AnswerColumnWidth = 0;
};

TKeyEntries KeyEntries(const std::array<AnsiString, ItemCount> &itemTexts,
                       const TTextWidth &textWidth);

// Composes the key from its entries and a run: the entries row by row (item 6 on two lines),
// the answer column aligned with them, then a blank row, the score and the level text.
TKeyTexts KeyTexts(const TKeyEntries &entries, const std::array<std::int32_t, ItemCount> &answers,
                   int totalScore, const AnsiString &levelText);

// Builds the key whole: its entries in this measure, composed with the run.
TKeyTexts KeyTexts(const std::array<AnsiString, ItemCount> &itemTexts,
                   const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                   const AnsiString &levelText, const TTextWidth &textWidth);

// One row of the key as a screen reader speaks it, and the lines of the key's list it covers,
// counted from 0 at the top.
struct TSpokenKeyRow {
    AnsiString Text;
    int FirstLine = 0;
    int LineCount = 1;
};

// The key as a screen reader reads it, row by row: each statement with its number and its own
// answer, with no leader dots (item 6 covering its two lines), then the score and the level.
std::vector<TSpokenKeyRow> SpokenKeyRows(const std::array<AnsiString, ItemCount> &itemTexts,
                                         const std::array<std::int32_t, ItemCount> &answers,
                                         int totalScore, const AnsiString &levelText);

// One text of a printed page; (X, Y) is the top-left corner of its text cell.
struct TPageLine {
    int X = 0;
    int Y = 0;
    AnsiString Text;
};

// The printed key: its lines, the answer column's offset from the left margin, and the extent
// of everything drawn (from the printable area's top-left corner), all in the surface's pixels.
struct TKeyPage {
    std::vector<TPageLine> Lines;
    int AnswerColumn = 0;
    int Width = 0;
    int Height = 0;
};

// Lays out the printed key from the surface's text widths and the height of its text cell: the
// header row, the 20 entries with leaders (item 6 on one line) and answers, the score, the level.
TKeyPage KeyPage(const std::array<AnsiString, ItemCount> &itemTexts,
                 const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                 const AnsiString &levelText, const TTextWidth &textWidth, int textHeight);

// The factor, at most 1, by which the page must shrink to fit a printable area of this size.
double FitFactor(const TKeyPage &page, int areaWidth, int areaHeight);
