// SPDX-License-Identifier: MIT
// The toolkit's pixels made device pixels. The toolkit's only way to undo a platform's own
// window scale is its per-screen scale factor, which it keeps private (ToolkitScreenFactor): set
// to 1/s on a screen of scale s, it makes the toolkit draw into the s-times buffer the platform
// hands the compositor at one toolkit pixel a device pixel, so that text and images are drawn at
// the device's resolution, never enlarged.
#include "forms/internal/DeviceScaling.h"

#include "forms/internal/ToolkitScreenFactor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtMath>

namespace {

// The scale of the windows on the primary screen, which the screens are laid out for.
qreal layoutScale = 1.0;

// The least length, at least the given one, that is a whole number of logical pixels of the
// given size; the given length where none is near.
int wholeLength(int devicePixels, qreal scale) {
    for (int logical = qFloor(devicePixels / scale); logical < devicePixels / scale + 120;
         ++logical) {
        const qreal length = logical * scale;
        if (length >= devicePixels - 1e-6 && qAbs(length - qRound(length)) < 1e-6)
            return qRound(length);
    }
    return devicePixels;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The platform's scale of a screen whose toolkit factor is still 1, as every screen's is until
// it is drawn in device pixels: the toolkit's own high-DPI scaling is off.
qreal platformScale(const QScreen *screen) {
    return screen->devicePixelRatio();
}

// The scale of the windows on a screen. A compositor at a fractional scale (1.25, 1.5) gives
// its screen the next whole one and tells the fractional one to each window as it is shown
// (Wayland's fractional-scale protocol, which the toolkit follows from Qt 6.5). A window of one
// pixel that is never drawn and takes no input is shown to learn it; the compositor answers as
// it first shows the window, within milliseconds.
qreal windowScale(QScreen *screen) {
    const qreal whole = platformScale(screen);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (!onWayland() || whole <= 1.0)
        return whole;
    QWindow probe(screen);
    probe.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus);
    probe.resize(1, 1);
    probe.show();
    const QDeadlineTimer deadline(500);
    while (!probe.isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(deadline.remainingTime()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const qreal preferred = probe.devicePixelRatio();
    return preferred > 0.0 && preferred < whole ? preferred : whole;
#else
    return whole;
#endif
}

void drawAt(QScreen *screen, qreal scale) {
    if (scale != 1.0)
        SetToolkitScreenFactor(screen, 1.0 / scale);
}

void drawInDevicePixels(QScreen *screen) {
    drawAt(screen, platformScale(screen));
}

} // namespace

void LeaveScalingToTheLayer() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

int LayoutDensity() {
    QScreen *primary = QGuiApplication::primaryScreen();
    const qreal scale = windowScale(primary);
    layoutScale = scale;
    const int density = qRound(primary->logicalDotsPerInch() * scale);
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen == primary)
            drawAt(screen, scale);
        else
            drawInDevicePixels(screen);
    }
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, drawInDevicePixels);
    return density;
}

QSize WholeWindowSize(QSize devicePixels) {
    if (layoutScale == qRound(layoutScale))
        return devicePixels;
    return {wholeLength(devicePixels.width(), layoutScale),
            wholeLength(devicePixels.height(), layoutScale)};
}

bool WindowsCanBePlaced() {
    return !onWayland();
}

bool ProgramDrawsTitleBars() {
    return onWayland();
}
