// The accessibility bus probe: where the bridge would find the bus, and whether it answers.
#include "forms/internal/AccessibilityBus.h"

#include "forms/internal/SessionBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds left(Clock::time_point deadline) {
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// The session bus's accessibility service tells the bus's address. The service is asked only if
// it runs already, as the bridge does: it is not started for the question. Its silence counts as
// the bus's, since the bridge asks it too, on the screens' thread.
bool askSessionBus(const QByteArray &sessionBus, Clock::time_point deadline, QByteArray *address) {
    static const QString name = QStringLiteral("forms-accessibility-probe");
    bool answered = true;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLatin1(sessionBus), name);
        if (bus.isConnected()) {
            QDBusMessage question = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
            question.setAutoStartService(false);
            const QDBusMessage reply =
                bus.call(question, QDBus::Block, static_cast<int>(left(deadline).count()));
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                *address = reply.arguments().constFirst().toString().toUtf8();
            else if (reply.type() == QDBusMessage::ErrorMessage)
                answered = reply.errorName() != QDBusError::errorString(QDBusError::NoReply) &&
                           reply.errorName() != QDBusError::errorString(QDBusError::Timeout);
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return answered;
}

// The X root window's AT_SPI_BUS property, which the bridge reads on an X display. The X
// connection library is loaded only where the toolkit would use X.
QByteArray askRootWindow() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                        : platform.startsWith("xcb");
    if (!x11 || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return {};
#define FORMS_XCB(function)                                                                        \
    const auto function##_ = reinterpret_cast<decltype(&function)>(dlsym(library, #function))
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
    static constexpr char atomName[] = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply_(connection.get(),
                               xcb_intern_atom_(connection.get(), 1, sizeof atomName - 1, atomName),
                               nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply_(connection.get(),
                                xcb_get_property_(connection.get(), 0, screens.data->root,
                                                  atom->atom, XCB_ATOM_STRING, 0, 512),
                                nullptr),
        &std::free);
    if (!property || property->format != 8)
        return {};
    // The library stays loaded: the toolkit's X platform uses it next.
    return QByteArray(static_cast<const char *>(xcb_get_property_value_(property.get())),
                      xcb_get_property_value_length_(property.get()));
}

} // namespace

bool AccessibilityBusAnswers(const QByteArray &sessionBus, Clock::time_point deadline) {
    QByteArray fromSession;
    if (!askSessionBus(sessionBus, deadline, &fromSession))
        return false;
    const QByteArray fromRootWindow = askRootWindow();
    for (const QByteArray &address : {fromSession, fromRootWindow}) {
        if (!address.isEmpty() && !BusAnswers(address, left(deadline)))
            return false;
    }
    return true;
}
