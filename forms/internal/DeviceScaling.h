// SPDX-License-Identifier: MIT
// Inside the layer only: the layer lays screens out in device pixels at one density, and no
// scaling of the toolkit's may multiply it.
#pragma once

#include <QSize>

// Before the toolkit starts: its high-DPI scaling off, and the scale factors a session sets for
// every Qt program (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) left out.
void LeaveScalingToTheLayer();

// Once the toolkit has started: the density to lay out at, in pixels per inch. A platform that
// scales windows itself (a Wayland output's scale s) would enlarge the layout the layer made in
// device pixels; there the layout is made at the logical density times s, and the toolkit's
// pixels are made device pixels on every screen, those added later too.
int LayoutDensity();

// The smallest window size, at least the given one in device pixels, that the compositor shows
// pixel for pixel: at a fractional scale s a Wayland window is a whole number of logical pixels
// of s device pixels each, and a window of another size is resampled, a little soft.
QSize WholeWindowSize(QSize devicePixels);

// Whether the platform lets a program place its windows (a Wayland compositor places them).
bool WindowsCanBePlaced();

// Whether the program must draw its screens' title bars to have caption and close only. On
// Wayland the compositor leaves the title bar to the program (mutter, weston) or draws one with
// minimise (kwin), and the toolkit's own offers minimise and maximise.
bool ProgramDrawsTitleBars();
