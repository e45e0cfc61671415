// SPDX-License-Identifier: MIT
// The session bus probe: connect to the bus's socket and open the authentication, as the D-Bus
// library does first, but wait only so long for the reply.
#include "forms/internal/SessionBus.h"

#include <QFileInfo>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool waitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A unix socket's address: a path, or an abstract name (a leading nul byte, then the name).
bool unixAddress(const QByteArray &name, bool abstract, sockaddr_un *address, socklen_t *length) {
    const std::size_t offset = abstract ? 1 : 0;
    if (name.isEmpty() ||
        offset + static_cast<std::size_t>(name.size()) >= sizeof address->sun_path)
        return false;
    *address = {};
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path + offset, name.constData(),
                static_cast<std::size_t>(name.size()));
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                     static_cast<std::size_t>(name.size()) + (abstract ? 0 : 1));
    return true;
}

// A bus answers "AUTH" with no mechanism by listing the mechanisms it takes.
bool socketAnswers(const sockaddr_un &address, socklen_t length, Clock::time_point deadline) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    bool answered = false;
    static constexpr char opening[] = "\0AUTH\r\n";
    constexpr auto openingLength = static_cast<ssize_t>(sizeof opening - 1);
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0 &&
        ::send(socket, opening, openingLength, MSG_NOSIGNAL) == openingLength &&
        waitFor(socket, POLLIN, deadline)) {
        char reply[64];
        answered = ::recv(socket, reply, sizeof reply, 0) > 0;
    }
    ::close(socket);
    return answered;
}

} // namespace

QByteArray SessionBusAddress() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus")))
        return "unix:path=" + runtime + "/bus";
    return {};
}

bool BusAnswers(const QByteArray &address, std::chrono::milliseconds deadline) {
    const Clock::time_point end = Clock::now() + deadline;
    // Entries are tried in turn, as the D-Bus library does: "kind:key=value,key=value;...".
    for (const QByteArray &entry : address.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon < 0)
            continue;
        if (entry.left(colon) != "unix")
            return true;
        bool askable = false;
        for (const QByteArray &pair : entry.mid(colon + 1).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            if (equals < 0 || (key != "path" && key != "abstract"))
                continue;
            askable = true;
            sockaddr_un socketAddress;
            socklen_t length = 0;
            if (unixAddress(QByteArray::fromPercentEncoding(pair.mid(equals + 1)),
                            key == "abstract", &socketAddress, &length) &&
                socketAnswers(socketAddress, length, end))
                return true;
        }
        if (!askable)
            return true;
    }
    return false;
}
