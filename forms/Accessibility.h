// What a screen reader is told beyond what a screen draws: each screen's texts as the
// description it reads when the screen appears, news of new content on a visible screen, the
// programs' language, and spoken texts where they differ from the drawn ones.
#pragma once

#include "forms/AnsiString.h"

#include <vector>

class TControl;
class TLabel;

// The text a screen reader speaks for a control instead of its drawn caption or contents (a
// caption in look-alike Latin letters, a list without its leader dots). An empty text keeps the
// control out of its screen's description, for content another control already speaks.
void SetSpokenText(TControl *control, const AnsiString &text);

// One row of a label read row by row: what a screen reader speaks of it, and the lines of the
// label it covers, counted from 0 at the top.
struct TSpokenRow {
    AnsiString Text;
    int FirstLine = 0;
    int LineCount = 1;
};

// Has a screen reader read a label as a list of rows, one at a time, rather than whole: the label
// takes the focus by Tab, as the screen's tab stop of this order, and the arrow keys, Home and
// End move from row to row, each row spoken alone; while it has the focus a frame marks the row.
// Its spoken text (SetSpokenText) names the list and stands for it in the screen's description.
// A label's first rows are to be given before its screen is first shown (in its on-show, say);
// rows given anew replace the old ones and start again at the first.
void SetSpokenRows(TLabel *label, const std::vector<TSpokenRow> &rows, int tabOrder);
