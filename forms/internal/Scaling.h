// Inside the layer only: the text measure the scaling is made of, which labels lay lines out by.
#pragma once

#include "forms/Scaling.h"

#include <QFont>

// The height of one text line as labels lay lines out in this font.
int LineHeight(const QFont &font);
