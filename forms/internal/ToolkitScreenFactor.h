// SPDX-License-Identifier: MIT
// Inside the layer only: the one private interface of the toolkit that the layer uses.
#pragma once

#include <QtGlobal>

class QScreen;

// Sets the toolkit's own scale factor for one screen, which multiplies the platform's: the
// toolkit's QHighDpiScaling::setScreenFactor, from QtGui's private headers (Debian's
// qt6-base-private-dev), checked against Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13). Nothing
// public serves: the toolkit reads its public scale factors (QT_SCREEN_SCALE_FACTORS) once, as it
// starts, before the screens and their scales are known.
void SetToolkitScreenFactor(QScreen *screen, qreal factor);
