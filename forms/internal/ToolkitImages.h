// SPDX-License-Identifier: MIT
// Inside the layer only: the style's stock check mark and cross, read from the toolkit's own
// resources.
#pragma once

#include <QImage>

enum class StockImage { CheckMark, Cross };

// The image at the height shown, in device pixels: the smallest of the toolkit's sizes at least
// as large, made that height where it is larger. Read from QtWidgets' compiled-in resources
// (:/qt-project.org/styles/commonstyle/images/standardbutton-{apply,cancel}-{16,32,128}.png),
// checked against Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13); the build checks that they are
// there. They are the images QStyle::standardIcon gives for SP_DialogApplyButton and
// SP_DialogCancelButton, but it reads all three sizes of each through image format detection,
// which first loads every image plugin's description: a fifth more work for the start screen.
// A null image where the toolkit has them no more.
QImage ToolkitStockImage(StockImage image, int shownHeight);
