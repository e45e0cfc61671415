// The X display asked once before the toolkit starts: whether it answers, and its root window's
// texts.
#include "forms/internal/RootWindow.h"

#include "forms/internal/Symbols.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace {

struct Xcb {
#define FORMS_XCB(function) decltype(&(function)) function##_ = nullptr
    FORMS_XCB(xcb_connect);
    FORMS_XCB(xcb_connection_has_error);
    FORMS_XCB(xcb_disconnect);
    FORMS_XCB(xcb_get_setup);
    FORMS_XCB(xcb_setup_roots_iterator);
    FORMS_XCB(xcb_screen_next);
    FORMS_XCB(xcb_intern_atom);
    FORMS_XCB(xcb_intern_atom_reply);
    FORMS_XCB(xcb_get_property);
    FORMS_XCB(xcb_get_property_reply);
    FORMS_XCB(xcb_get_property_value);
    FORMS_XCB(xcb_get_property_value_length);
#undef FORMS_XCB
};

std::optional<Xcb> loadXcb() {
    void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return std::nullopt;
    Xcb xcb;
    const bool complete =
        resolve(library, "xcb_connect", xcb.xcb_connect_) &&
        resolve(library, "xcb_connection_has_error", xcb.xcb_connection_has_error_) &&
        resolve(library, "xcb_disconnect", xcb.xcb_disconnect_) &&
        resolve(library, "xcb_get_setup", xcb.xcb_get_setup_) &&
        resolve(library, "xcb_setup_roots_iterator", xcb.xcb_setup_roots_iterator_) &&
        resolve(library, "xcb_screen_next", xcb.xcb_screen_next_) &&
        resolve(library, "xcb_intern_atom", xcb.xcb_intern_atom_) &&
        resolve(library, "xcb_intern_atom_reply", xcb.xcb_intern_atom_reply_) &&
        resolve(library, "xcb_get_property", xcb.xcb_get_property_) &&
        resolve(library, "xcb_get_property_reply", xcb.xcb_get_property_reply_) &&
        resolve(library, "xcb_get_property_value", xcb.xcb_get_property_value_) &&
        resolve(library, "xcb_get_property_value_length", xcb.xcb_get_property_value_length_);
    if (!complete)
        return std::nullopt;
    return xcb;
}

QByteArray rootText(const Xcb &xcb, xcb_connection_t *connection, xcb_window_t root,
                    const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb.xcb_intern_atom_reply_(
            connection,
            xcb.xcb_intern_atom_(connection, 1, static_cast<std::uint16_t>(std::strlen(name)),
                                 name),
            nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb.xcb_get_property_reply_(
            connection,
            xcb.xcb_get_property_(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1 << 16),
            nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb.xcb_get_property_value_(property.get())),
                      xcb.xcb_get_property_value_length_(property.get()));
}

} // namespace

std::optional<TRootWindow> ReadRootWindow(const char *display) {
    const std::optional<Xcb> xcb = loadXcb();
    if (!xcb)
        return TRootWindow{};
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(xcb->xcb_disconnect_)> connection(
        xcb->xcb_connect_(display, &screenNumber), xcb->xcb_disconnect_);
    if (xcb->xcb_connection_has_error_(connection.get()) != 0)
        return std::nullopt;
    xcb_screen_iterator_t screens =
        xcb->xcb_setup_roots_iterator_(xcb->xcb_get_setup_(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb->xcb_screen_next_(&screens);
    if (screens.rem <= 0)
        return TRootWindow{};
    const xcb_window_t root = screens.data->root;
    return TRootWindow{rootText(*xcb, connection.get(), root, "AT_SPI_BUS"),
                       rootText(*xcb, connection.get(), root, "RESOURCE_MANAGER")};
}
