// SPDX-License-Identifier: MIT
// Inside the layer only: the density the screens are laid out at.
#pragma once

#include <QByteArray>
#include <QSize>

struct TScaling;

// The densities honoured, in pixels per inch. Below 72 the screen font is under 8 px, too small
// to read (and at 1 or 2 ppi 0 px, which font matching never ends on); above 480, five times
// the common 96, no desktop's setting is meant, and the screens would be laid out at a size no
// display shows.
constexpr int LeastDensity = 72;
constexpr int GreatestDensity = 480;
constexpr int FallbackDensity = 96;

// The density to lay the screens out at: the display's as the toolkit reports it, or, where the
// desktop's Xft.dpi as written in its X resources (or the toolkit's value) cannot be honoured,
// the fallback, said on the error stream.
int HonouredDensity(int toolkitDensity, const QByteArray &desktopResources);

// The room a window manager's title bar and borders take, as they are drawn at 96 ppi and grown
// with the density: a frame's size where the window manager has not yet said it.
QSize FrameAllowance(int density);

// The largest density, at most the given one (whose scaling is known) and not below the least,
// at which a screen of the given design size (pixels at 120 ppi), with a frame as a window
// manager draws one at the display's density, fits an area of the given size.
int FittingDensity(int density, const TScaling &atDensity, QSize design, QSize area);
