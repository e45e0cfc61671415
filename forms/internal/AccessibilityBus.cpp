// SPDX-License-Identifier: MIT
// The accessibility bus probe: where the bridge would find the bus, and whether it answers.
#include "forms/internal/AccessibilityBus.h"

#include "forms/internal/SessionBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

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

} // namespace

bool AccessibilityBusAnswers(const QByteArray &sessionBus, const QByteArray &rootWindowBus,
                             Clock::time_point deadline) {
    QByteArray fromSession;
    if (!askSessionBus(sessionBus, deadline, &fromSession))
        return false;
    for (const QByteArray &address : {fromSession, rootWindowBus}) {
        if (!address.isEmpty() && !BusAnswers(address, left(deadline)))
            return false;
    }
    return true;
}
