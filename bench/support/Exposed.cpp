// SPDX-License-Identifier: MIT
// Benchmark support: the programs' start conditions, phases and waiting for exposure.
#include "bench/support/Exposed.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <cstdlib>
#include <unistd.h>

void useOffscreenPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const QString config =
        QDir::temp().filePath(QStringLiteral("bench-screen-%1.json").arg(::getpid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1600,
                   "height": 1200, "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    // The platform reads the file once, when the application starts; it can go at exit.
    static const struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{config};
}

void startAsThePrograms() {
    useOffscreenPlatform();
    // As TApplication does before the toolkit starts.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        !QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void endPhase(const char *name) {
    CALLGRIND_DUMP_STATS_AT(name);
}

QIcon stockImage(const QString &name) {
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-%1-16.png")
            .arg(name),
        "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

namespace {

// Ends the event loop once the window is exposed, after its first paint has been handled.
class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int runUntilExposed(QWidget *window) {
    QWindow *handle = window->windowHandle();
    if (handle == nullptr)
        return 1;
    ExposeWatch watch;
    handle->installEventFilter(&watch);
    if (handle->isExposed())
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
    const int status = QApplication::exec();
    endPhase("first paint");
    return status;
}
