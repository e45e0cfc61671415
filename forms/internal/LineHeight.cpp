// SPDX-License-Identifier: MIT
// The height of a text line, measured as a label lays its lines out, and as the font file says.
#include "forms/internal/LineHeight.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <QtMath>

#include <cstdlib>

int LineHeight(const QFont &font) {
    return qCeil(QFontMetricsF(font).lineSpacing());
}

int FontFileLineHeight(const QFont &font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    const QByteArray hhea = raw.fontTable("hhea");
    // The OpenType tables: head's unitsPerEm at byte 18; hhea's ascender, descender and lineGap
    // at bytes 4, 6 and 8, all big-endian.
    if (!raw.isValid() || head.size() < 20 || hhea.size() < 10)
        return LineHeight(font);
    const auto at = [](const QByteArray &table, int offset) {
        return qFromBigEndian<qint16>(table.constData() + offset);
    };
    const long unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
    const long pixels = qRound(raw.pixelSize());
    if (unitsPerEm == 0 || pixels <= 0)
        return LineHeight(font);
    long sixtyFourths = 0;
    for (const int offset : {4, 6, 8})
        sixtyFourths += (std::abs(at(hhea, offset)) * pixels * 64 + unitsPerEm / 2) / unitsPerEm;
    return static_cast<int>((sixtyFourths + 63) / 64);
}
