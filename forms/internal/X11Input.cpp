// The input guard's requests to the X server, over the toolkit's own connection. The X library is
// the one the toolkit's X platform has loaded already: it is looked up, never loaded here.
#include "forms/internal/X11Input.h"

#include "forms/internal/Symbols.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace {

struct Xcb {
    decltype(&xcb_change_property) changeProperty = nullptr;
    decltype(&xcb_flush) flush = nullptr;
    decltype(&xcb_query_keymap) queryKeymap = nullptr;
    decltype(&xcb_query_keymap_reply) queryKeymapReply = nullptr;
    decltype(&xcb_get_modifier_mapping) getModifierMapping = nullptr;
    decltype(&xcb_get_modifier_mapping_reply) getModifierMappingReply = nullptr;
    decltype(&xcb_get_modifier_mapping_keycodes) modifierKeycodes = nullptr;
    xcb_connection_t *connection = nullptr;
    // The key codes that are modifiers (Shift, Control, Alt, …), one bit each.
    std::array<std::uint8_t, 32> modifiers{};
};

const Xcb *xcb() {
    static const std::unique_ptr<Xcb> loaded = []() -> std::unique_ptr<Xcb> {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr)
            return nullptr;
        void *library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
        if (library == nullptr)
            return nullptr;
        auto functions = std::make_unique<Xcb>();
        const bool complete =
            resolve(library, "xcb_change_property", functions->changeProperty) &&
            resolve(library, "xcb_flush", functions->flush) &&
            resolve(library, "xcb_query_keymap", functions->queryKeymap) &&
            resolve(library, "xcb_query_keymap_reply", functions->queryKeymapReply) &&
            resolve(library, "xcb_get_modifier_mapping", functions->getModifierMapping) &&
            resolve(library, "xcb_get_modifier_mapping_reply",
                    functions->getModifierMappingReply) &&
            resolve(library, "xcb_get_modifier_mapping_keycodes", functions->modifierKeycodes);
        if (!complete)
            return nullptr;
        functions->connection = x11->connection();
        if (auto *mapping = functions->getModifierMappingReply(
                functions->connection, functions->getModifierMapping(functions->connection),
                nullptr)) {
            const xcb_keycode_t *codes = functions->modifierKeycodes(mapping);
            for (int i = 0; i < 8 * mapping->keycodes_per_modifier; ++i)
                functions->modifiers[codes[i] / 8] |= std::uint8_t(1u << (codes[i] % 8));
            std::free(mapping);
        }
        return functions;
    }();
    return loaded.get();
}

} // namespace

namespace X11Input {

bool StampWindow(QWindow *window) {
    const Xcb *x = xcb();
    if (x == nullptr || window == nullptr)
        return false;
    // A zero-length append changes nothing and is still noticed, with the server's time.
    x->changeProperty(x->connection, XCB_PROP_MODE_APPEND,
                      static_cast<xcb_window_t>(window->winId()), XCB_ATOM_CUT_BUFFER0,
                      XCB_ATOM_STRING, 8, 0, nullptr);
    x->flush(x->connection);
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
    const Xcb *x = xcb();
    if (x == nullptr)
        return down;
    auto *keymap = x->queryKeymapReply(x->connection, x->queryKeymap(x->connection), nullptr);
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
