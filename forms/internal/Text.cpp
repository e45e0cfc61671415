// SPDX-License-Identifier: MIT
// AnsiString to and from Unicode text, by the code page's conversion.
#include "forms/internal/Text.h"

#include "forms/internal/Cp1251.h"

AnsiString fromUtf8(std::string_view utf8) {
    return AnsiString::FromBytes(Cp1251FromUtf8(utf8));
}

QString toQString(const AnsiString &text) {
    return Cp1251ToQString(text.Bytes());
}

AnsiString fromQString(const QString &text) {
    return AnsiString::FromBytes(Cp1251FromQString(text));
}

QString toDisplayText(const AnsiString &text) {
    QString shown = toQString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
