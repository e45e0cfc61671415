// The height of a text line, measured as a label lays its lines out.
#include "forms/internal/LineHeight.h"

#include <QFontMetricsF>
#include <QtMath>

int LineHeight(const QFont &font) {
    return qCeil(QFontMetricsF(font).lineSpacing());
}
