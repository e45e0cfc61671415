// SPDX-License-Identifier: MIT
// Inside the layer only: the text measures that labels lay lines out by and the scaling is made of.
#pragma once

#include <QFont>

// The height of one text line as labels lay lines out in this font.
int LineHeight(const QFont &font);

// The height of one text line as the font file gives it: its ascent, descent and line gap from
// its horizontal header, each in 64ths of a pixel as FreeType rounds them. Toolkit releases
// differ on the line gap (Qt 6.4 adds it, Qt 6.8 leaves it out for some faces), so the scaling
// is made of this, which is the same on all. The toolkit's own where the file has no such header.
int FontFileLineHeight(const QFont &font);
