// Inside the layer only: the X display the toolkit will use, asked once before it starts.
#pragma once

#include <QByteArray>

#include <optional>

// What the desktop tells every program on the X root window, as far as the layer reads it.
struct TRootWindow {
    QByteArray AccessibilityBus; // AT_SPI_BUS: the accessibility bus the bridge would use
    QByteArray Resources;        // RESOURCE_MANAGER: the X resources, Xft.dpi among them
};

// Connects to the X display (nullptr: DISPLAY's) over a connection of its own, reads the root
// window's texts and ends the connection; none when the display cannot be reached. Where the X
// connection library cannot be loaded the texts are empty, and the toolkit tries the display
// itself. The library stays loaded: the toolkit's X platform uses it next.
std::optional<TRootWindow> ReadRootWindow(const char *display);
