// SPDX-License-Identifier: MIT
// Inside the layer only: how design units (pixels at 120 ppi) become device pixels on a display.
#pragma once

struct TScaling {
    int ScreenFontHeight = 13;
    int Numerator = 1;
    int Denominator = 1;
    int Scale(int designValue) const;
    friend bool operator==(const TScaling &, const TScaling &) = default;
};

// The scaling of design units at a display density, in pixels per inch.
TScaling ScalingFor(int pixelsPerInch);
