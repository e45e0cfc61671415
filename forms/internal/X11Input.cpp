// SPDX-License-Identifier: MIT
// The input guard's requests to the X server through libxcb, over the toolkit's own connection.
#include "forms/internal/X11Input.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace {

struct X11 {
    xcb_connection_t *connection = nullptr;
    // The key codes that are modifiers (Shift, Control, Alt, …), one bit each.
    std::array<std::uint8_t, 32> modifiers{};
};

// The toolkit's connection, where it runs on an X display.
const X11 *x11() {
    static const std::optional<X11> display = []() -> std::optional<X11> {
        const auto *application = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (application == nullptr || application->connection() == nullptr)
            return std::nullopt;
        X11 x{application->connection(), {}};
        if (auto *mapping = xcb_get_modifier_mapping_reply(
                x.connection, xcb_get_modifier_mapping(x.connection), nullptr)) {
            const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping);
            for (int i = 0; i < 8 * mapping->keycodes_per_modifier; ++i)
                x.modifiers[codes[i] / 8] |= std::uint8_t(1u << (codes[i] % 8));
            std::free(mapping);
        }
        return x;
    }();
    return display ? &*display : nullptr;
}

} // namespace

namespace X11Input {

bool StampWindow(QWindow *window) {
    const X11 *x = x11();
    if (x == nullptr || window == nullptr)
        return false;
    // A zero-length append changes nothing and is still noticed, with the server's time.
    xcb_change_property(x->connection, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_CUT_BUFFER0,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x->connection);
    return true;
}

bool StampOf(const void *xcbEvent, QWindow *window, quint64 *time) {
    const auto *event = static_cast<const xcb_generic_event_t *>(xcbEvent);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || window == nullptr)
        return false;
    const auto *notice = static_cast<const xcb_property_notify_event_t *>(xcbEvent);
    if (notice->atom != XCB_ATOM_CUT_BUFFER0 || notice->window != window->winId())
        return false;
    *time = notice->time;
    return true;
}

std::vector<std::uint8_t> KeysDown() {
    std::vector<std::uint8_t> down;
    const X11 *x = x11();
    if (x == nullptr)
        return down;
    auto *keymap = xcb_query_keymap_reply(x->connection, xcb_query_keymap(x->connection), nullptr);
    if (keymap == nullptr)
        return down;
    for (int code = 8; code < 256; ++code) {
        const auto bit = std::uint8_t(1u << (code % 8));
        if ((keymap->keys[code / 8] & bit) != 0 && (x->modifiers[code / 8] & bit) == 0)
            down.push_back(static_cast<std::uint8_t>(code));
    }
    std::free(keymap);
    return down;
}

} // namespace X11Input
