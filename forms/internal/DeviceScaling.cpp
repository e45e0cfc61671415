// The toolkit's pixels made device pixels. The toolkit's only way to undo a platform's own
// window scale is its per-screen scale factor, which it keeps private (ToolkitScreenFactor): set
// to 1/s on a screen of scale s, it makes the toolkit draw into the s-times buffer the platform
// hands the compositor at one toolkit pixel a device pixel, so that text and images are drawn at
// the device's resolution, never enlarged.
#include "forms/internal/DeviceScaling.h"

#include "forms/internal/ToolkitScreenFactor.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The platform's scale of a screen whose toolkit factor is still 1, as every screen's is until
// it is drawn in device pixels: the toolkit's own high-DPI scaling is off.
qreal platformScale(const QScreen *screen) {
    return screen->devicePixelRatio();
}

void drawInDevicePixels(QScreen *screen) {
    if (const qreal scale = platformScale(screen); scale != 1.0)
        SetToolkitScreenFactor(screen, 1.0 / scale);
}

} // namespace

void LeaveScalingToTheLayer() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

int LayoutDensity() {
    const QScreen *primary = QGuiApplication::primaryScreen();
    const int density = qRound(primary->logicalDotsPerInch() * platformScale(primary));
    for (QScreen *screen : QGuiApplication::screens())
        drawInDevicePixels(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, drawInDevicePixels);
    return density;
}

bool WindowsCanBePlaced() {
    return !onWayland();
}

bool ProgramDrawsTitleBars() {
    return onWayland();
}
