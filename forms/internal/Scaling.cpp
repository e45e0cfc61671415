// SPDX-License-Identifier: MIT
// Design units are pixels at 120 ppi. Elsewhere the screen font follows the density, and
// everything else follows the measured height of "0" in that font over its design height, 16.
// The height measured is a text line as the font file gives it, so that boxes grow with the lines
// they hold, and by the same on every release of the toolkit.
#include "forms/internal/Scaling.h"

#include "forms/internal/Faces.h"
#include "forms/internal/LineHeight.h"

TScaling ScalingFor(int pixelsPerInch) {
    TScaling scaling;
    if (pixelsPerInch == 120 || pixelsPerInch <= 0)
        return scaling;
    scaling.ScreenFontHeight = (13 * pixelsPerInch + 60) / 120;
    scaling.Numerator = FontFileLineHeight(ScreenFont(scaling.ScreenFontHeight));
    scaling.Denominator = 16;
    return scaling;
}

int TScaling::Scale(int designValue) const {
    return (designValue * Numerator + Denominator / 2) / Denominator;
}
