// SPDX-License-Identifier: MIT
// Inside the layer only: what the input guard asks of the X display directly, where the toolkit
// runs on one; elsewhere these do nothing and find nothing.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

class QWindow;

namespace X11Input {
// Asks the X server to stamp this moment on a window: a property change whose notice, carrying
// the server's time, comes back in the event stream after every input event made before it.
// False where there is no X display.
bool StampWindow(QWindow *window);
// The server's time of a window's stamp, when the event being handled is that notice.
bool StampOf(const void *xcbEvent, QWindow *window, quint64 *time);
// The keys other than modifiers that are down now, as key codes; empty where there is no X
// display.
std::vector<std::uint8_t> KeysDown();
} // namespace X11Input
