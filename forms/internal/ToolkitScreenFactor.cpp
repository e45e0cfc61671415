// SPDX-License-Identifier: MIT
// The toolkit's private per-screen scale factor, behind one function.
#include "forms/internal/ToolkitScreenFactor.h"

#if !__has_include(<QtGui/private/qhighdpiscaling_p.h>)
#error "QtGui's private headers are missing (Debian package: qt6-base-private-dev)"
#endif
#include <QtGui/private/qhighdpiscaling_p.h>

void SetToolkitScreenFactor(QScreen *screen, qreal factor) {
    QHighDpiScaling::setScreenFactor(screen, factor);
}
