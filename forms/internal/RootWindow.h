// SPDX-License-Identifier: MIT
// Inside the layer only: the X display the toolkit will use, asked once before it starts.
#pragma once

#include <QByteArray>

#include <optional>

// What the desktop tells every program on the X root window, as far as the layer reads it.
struct TRootWindow {
    QByteArray AccessibilityBus; // AT_SPI_BUS: the accessibility bus the bridge would use
    QByteArray Resources;        // RESOURCE_MANAGER: the X resources, Xft.dpi among them
};

// Connects to the X display (nullptr: DISPLAY's) over a libxcb connection of its own, reads the
// root window's texts and ends the connection; none when the display cannot be reached.
std::optional<TRootWindow> ReadRootWindow(const char *display);
