// Text properties of the X root window, read over a connection of their own.
#include "forms/internal/RootWindow.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>

QByteArray RootWindowText(const char *name) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                        : platform.startsWith("xcb");
    if (!x11 || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return {};
#define FORMS_XCB(function)                                                                        \
    const auto function##_ = reinterpret_cast<decltype(&(function))>(dlsym(library, #function))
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
    if (!xcb_connect_ || !xcb_connection_has_error_ || !xcb_disconnect_ || !xcb_get_setup_ ||
        !xcb_setup_roots_iterator_ || !xcb_screen_next_ || !xcb_intern_atom_ ||
        !xcb_intern_atom_reply_ || !xcb_get_property_ || !xcb_get_property_reply_ ||
        !xcb_get_property_value_ || !xcb_get_property_value_length_)
        return {};
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(xcb_disconnect_)> connection(
        xcb_connect_(nullptr, &screenNumber), xcb_disconnect_);
    if (xcb_connection_has_error_(connection.get()) != 0)
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator_(xcb_get_setup_(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next_(&screens);
    if (screens.rem <= 0)
        return {};
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply_(connection.get(),
                               xcb_intern_atom_(connection.get(), 1,
                                                static_cast<std::uint16_t>(std::strlen(name)),
                                                name),
                               nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply_(connection.get(),
                                xcb_get_property_(connection.get(), 0, screens.data->root,
                                                  atom->atom, XCB_ATOM_STRING, 0, 1 << 16),
                                nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    // The library stays loaded: the toolkit's X platform uses it next.
    return QByteArray(static_cast<const char *>(xcb_get_property_value_(property.get())),
                      xcb_get_property_value_length_(property.get()));
}
