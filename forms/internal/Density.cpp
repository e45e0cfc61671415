// SPDX-License-Identifier: MIT
// Which density the screens are laid out at: the desktop's, if it can be honoured, and no more
// than lets the largest screen fit the display.
#include "forms/internal/Density.h"

#include "forms/internal/Log.h"
#include "forms/internal/Scaling.h"

#include <QGuiApplication>

namespace {

bool honoured(double density) {
    return density >= LeastDensity && density <= GreatestDensity;
}

// The desktop's Xft.dpi as written in the X resources, when it is written there.
QByteArray desktopDensity(const QByteArray &resources) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    for (const QByteArray &line : resources.split('\n'))
        if (line.startsWith("Xft.dpi:"))
            return line.mid(8).trimmed();
    return {};
}

} // namespace

int HonouredDensity(int toolkitDensity, const QByteArray &desktopResources) {
    const QByteArray written = desktopDensity(desktopResources);
    bool number = true;
    const double asked = written.isEmpty() ? toolkitDensity : written.toDouble(&number);
    if (number && honoured(asked) && honoured(toolkitDensity))
        return toolkitDensity;
    const QByteArray shown = written.isEmpty() ? QByteArray::number(toolkitDensity) : written;
    qCWarning(formsLog,
              "The display density \"%s\" (Xft.dpi) cannot be honoured: the screens are laid out "
              "at %d ppi.",
              shown.constData(), FallbackDensity);
    return FallbackDensity;
}

QSize FrameAllowance(int density) {
    return {8 * density / 96, 40 * density / 96};
}

int FittingDensity(int density, const TScaling &atDensity, QSize design, QSize area) {
    const QSize frame = FrameAllowance(density);
    TScaling previous{0, 0, 1};
    for (int candidate = density; candidate > LeastDensity; --candidate) {
        // Neighbouring densities mostly share one scaling: each is tried once.
        const TScaling scaling = candidate == density ? atDensity : ScalingFor(candidate);
        if (scaling == previous)
            continue;
        previous = scaling;
        if (scaling.Scale(design.width()) + frame.width() <= area.width() &&
            scaling.Scale(design.height()) + frame.height() <= area.height())
            return candidate;
    }
    return LeastDensity;
}
