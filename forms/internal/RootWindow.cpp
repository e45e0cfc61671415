// SPDX-License-Identifier: MIT
// The X display asked once before the toolkit starts, through libxcb: whether it answers, and
// its root window's texts.
#include "forms/internal/RootWindow.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QByteArray rootText(xcb_connection_t *connection, xcb_window_t root, const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1 << 16),
            nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

} // namespace

std::optional<TRootWindow> ReadRootWindow(const char *display) {
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return TRootWindow{};
    const xcb_window_t root = screens.data->root;
    return TRootWindow{rootText(connection.get(), root, "AT_SPI_BUS"),
                       rootText(connection.get(), root, "RESOURCE_MANAGER")};
}
