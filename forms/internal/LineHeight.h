// Inside the layer only: the text measure that labels lay lines out by and the scaling is made of.
#pragma once

#include <QFont>

// The height of one text line as labels lay lines out in this font.
int LineHeight(const QFont &font);
