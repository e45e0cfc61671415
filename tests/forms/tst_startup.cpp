// SPDX-License-Identifier: MIT
// Start-up beside a session or accessibility bus that takes connections and never answers, on a
// real display with a window manager: the start screen still appears at once, and "Выход" or a
// SIGTERM still ends the program.
#include "tests/support/Process.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// A listening socket that nobody reads from: connections are taken in, never answered.
class SilentBus {
public:
    explicit SilentBus(const QString &path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(),
                    std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(name.size())));
        listening_ = socket_ >= 0 &&
                     ::bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                     ::listen(socket_, 16) == 0;
    }
    ~SilentBus() {
        if (socket_ >= 0)
            ::close(socket_);
    }
    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;
    bool Listening() const { return listening_; }

private:
    int socket_;
    bool listening_ = false;
};

QString xdotool(const QStringList &arguments) {
    return outputOf(QStringLiteral("xdotool"), arguments);
}

// The desktop's accessibility bus, started on this session bus, that names itself on the X root
// window and is then stopped: its daemon takes connections and never answers.
class StoppedAccessibilityBus {
public:
    StoppedAccessibilityBus() {
        launcher_.start(QStringLiteral(AT_SPI_BUS_LAUNCHER),
                        {QStringLiteral("--launch-immediately")});
        if (!launcher_.waitForStarted())
            return;
        const QString children =
            QStringLiteral("/proc/%1/task/%1/children").arg(launcher_.processId());
        // Up to ten seconds for the daemon to start and the root window to name its bus: the
        // launcher names it once the daemon has given its address, so the daemon is stopped
        // only then, and a name a launcher before this one left is not taken for it.
        const bool started = QTest::qWaitFor(
            [&] {
                QFile list(children);
                if (daemon_ <= 0 && list.open(QIODevice::ReadOnly))
                    daemon_ = list.readAll().trimmed().split(' ').constFirst().toInt();
                const QByteArray address = daemonAddress();
                return !address.isEmpty() && RootWindowBus().startsWith(address);
            },
            10000);
        stopped_ = started && ::kill(daemon_, SIGSTOP) == 0;
    }
    ~StoppedAccessibilityBus() {
        if (daemon_ > 0) {
            ::kill(daemon_, SIGCONT);
            ::kill(daemon_, SIGTERM);
        }
        launcher_.terminate();
        launcher_.waitForFinished(5000);
        // The next bus listens where this one did: it must not find this daemon still there,
        // nor have its socket taken away as this daemon ends.
        if (!QTest::qWaitFor([this] { return daemonState() == "ended"; }, 10000))
            qWarning("the accessibility bus daemon %d did not end", int(daemon_));
    }
    StoppedAccessibilityBus(const StoppedAccessibilityBus &) = delete;
    StoppedAccessibilityBus &operator=(const StoppedAccessibilityBus &) = delete;
    bool Stopped() const { return stopped_; }
    // The bus the root window names now, as the program reads it at its start.
    static QByteArray RootWindowBus() {
        const QString shown = outputOf(QStringLiteral("xprop"),
                                       {QStringLiteral("-root"), QStringLiteral("AT_SPI_BUS")});
        const qsizetype quote = shown.indexOf(QLatin1Char('"'));
        return quote < 0 ? QByteArray() : shown.mid(quote + 1).chopped(1).toUtf8();
    }
    // What the bus is now, for a failure's message: the daemon's state and the root window's bus.
    QString Described() const {
        return QStringLiteral("the bus daemon %1 is %2, the root window names \"%3\"")
            .arg(daemon_)
            .arg(QString::fromLatin1(daemonState()), QString::fromUtf8(RootWindowBus()));
    }

private:
    // The daemon's state as the kernel tells it ("T (stopped)"), or "ended", a zombie too.
    QByteArray daemonState() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(daemon_));
        if (daemon_ > 0 && status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("State:") && !line.contains("zombie"))
                    return line.mid(6).trimmed();
        return "ended";
    }
    // The address the daemon listens on, from its command line (--address=...).
    QByteArray daemonAddress() const {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(daemon_));
        if (daemon_ <= 0 || !commandLine.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray &argument : commandLine.readAll().split('\0'))
            if (argument.startsWith("--address="))
                return argument.mid(10);
        return {};
    }

    QProcess launcher_;
    pid_t daemon_ = 0;
    bool stopped_ = false;
};

QString activeWindowName() {
    return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
}

// Ends a program showing its start screen, by SIGTERM or by "Выход" (Tab, then Enter): it ends
// as a program ends normally.
void endFromTheStartScreen(QProcess &run, const QString &ending) {
    if (ending == QLatin1String("SIGTERM"))
        run.terminate();
    else
        xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Return")});
    QVERIFY(run.waitForFinished(10000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // The accessibility bridge waited for such a bus for over a minute before the first screen,
    // and "Выход" then did not end the program.
    void aSilentSessionBusHoldsNothingBack_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ending");
        for (const char *ending : {"Выход", "SIGTERM"}) {
            QTest::addRow("Anxiety, %s", ending)
                << ANXIETY_PROGRAM << QString::fromUtf8("Тест Спилбергера-Ханина")
                << QString::fromUtf8(ending);
            QTest::addRow("Depression, %s", ending)
                << DEPRESSION_PROGRAM << QString::fromUtf8("Шкала Депрессии")
                << QString::fromUtf8(ending);
        }
    }
    void aSilentSessionBusHoldsNothingBack() {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QFETCH(QString, ending);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bus"));
        SilentBus bus(path);
        QVERIFY(bus.Listening());
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + path);
        // As with a screen reader on: the bridge would start whatever the desktop says.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        run.setProcessEnvironment(environment);
        run.start(program, {});
        QVERIFY(run.waitForStarted());
        // Far less than the bridge's wait, and room for a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowName(), title, 10000);
        QVERIFY(run.state() == QProcess::Running);
        endFromTheStartScreen(run, ending);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.readAllStandardError().contains("The session bus does not answer"),
                 "the program does not say why screen readers stay silent");
    }

    // The bridge connected to the accessibility bus the session's service or the X root window
    // names, and waited on it for good, deaf to SIGTERM; a silent session bus left the bridge
    // off, but without one the root window's bus would still be asked. A SIGTERM sent at once
    // comes while the buses are asked.
    void aSilentAccessibilityBusHoldsNothingBack_data() {
        QTest::addColumn<QString>("sessionBus");
        QTest::addColumn<bool>("screenReaderOn");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("said");
        const QString accessibility = QStringLiteral("The accessibility bus does not answer");
        const QString session = QStringLiteral("The session bus does not answer");
        for (const char *ending : {"Выход", "SIGTERM", "SIGTERM at once"}) {
            QTest::addRow("screen reader on, %s", ending)
                << QStringLiteral("answers") << true << QString::fromUtf8(ending) << accessibility;
            QTest::addRow("screen reader off, %s", ending)
                << QStringLiteral("answers") << false << QString::fromUtf8(ending) << accessibility;
            QTest::addRow("session bus silent too, %s", ending)
                << QStringLiteral("silent") << true << QString::fromUtf8(ending) << session;
            QTest::addRow("no session bus, %s", ending)
                << QStringLiteral("none") << true << QString::fromUtf8(ending) << QString();
        }
    }
    void aSilentAccessibilityBusHoldsNothingBack() {
        QFETCH(QString, sessionBus);
        QFETCH(bool, screenReaderOn);
        QFETCH(QString, ending);
        QFETCH(QString, said);
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "run this test on a session bus of its own (dbus-run-session)");
        StoppedAccessibilityBus accessibilityBus;
        QVERIFY(accessibilityBus.Stopped());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bus"));
        SilentBus silentSessionBus(path);
        QVERIFY(silentSessionBus.Listening());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (sessionBus == QLatin1String("silent"))
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + path);
        else if (sessionBus == QLatin1String("none"))
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (screenReaderOn)
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                               QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(ANXIETY_PROGRAM, {});
        QVERIFY(run.waitForStarted());
        if (ending == QLatin1String("SIGTERM at once")) {
            run.terminate();
            QVERIFY2(run.waitForFinished(10000), "a SIGTERM during the start did not end it");
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowName(), QString::fromUtf8("Тест Спилбергера-Ханина"),
                                  10000);
        endFromTheStartScreen(run, ending);
        if (QTest::currentTestFailed())
            return;
        const QString written = QString::fromLocal8Bit(run.readAllStandardError());
        if (said.isEmpty())
            QVERIFY2(!written.contains(QLatin1String("does not answer")), qPrintable(written));
        else
            QVERIFY2(written.contains(said + QLatin1String(": screen readers cannot read")),
                     qPrintable(QStringLiteral("it said \"%1\"; %2")
                                    .arg(written, accessibilityBus.Described())));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
