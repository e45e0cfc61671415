// SPDX-License-Identifier: MIT
// The style's stock images from the toolkit's own resources, read by format.
#include "forms/internal/ToolkitImages.h"

#include <QImageReader>
#include <QString>

QImage ToolkitStockImage(StockImage image, int shownHeight) {
    int size = 16;
    for (const int larger : {32, 128})
        if (size < shownHeight)
            size = larger;
    QImageReader reader(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                       "standardbutton-%1-%2.png")
            .arg(image == StockImage::CheckMark ? QLatin1String("apply") : QLatin1String("cancel"))
            .arg(size),
        "png");
    reader.setAutoDetectImageFormat(false);
    QImage read = reader.read();
    if (!read.isNull() && read.height() != shownHeight)
        read = read.scaledToHeight(shownHeight, Qt::SmoothTransformation);
    return read;
}
