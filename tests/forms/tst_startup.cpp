// Start-up beside a session bus that takes connections and never answers, on a real display
// with a window manager: the start screen still appears at once, and "Выход" or a SIGTERM
// still ends the program.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString activeWindowName() {
    return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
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
        if (ending == QLatin1String("SIGTERM")) {
            run.terminate();
        } else {
            xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Return")});
        }
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(run.readAllStandardError().contains("The session bus does not answer"),
                 "the program does not say why screen readers stay silent");
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
