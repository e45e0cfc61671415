// What a screen reader is told beyond what a screen draws: each screen's texts as the
// description it reads when the screen appears, news of new content on a visible screen, the
// programs' language, and spoken texts where they differ from the drawn ones.
#pragma once

#include "forms/AnsiString.h"

class TControl;

// The text a screen reader speaks for a control instead of its drawn caption or contents (a
// caption in look-alike Latin letters, a list without its leader dots). An empty text keeps the
// control out of its screen's description, for content another control already speaks.
void SetSpokenText(TControl *control, const AnsiString &text);
