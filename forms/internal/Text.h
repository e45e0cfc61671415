// Inside the layer only: AnsiString to and from the toolkit's Unicode text.
#pragma once

#include "forms/AnsiString.h"

#include <QString>

QString toQString(const AnsiString &text);
AnsiString fromQString(const QString &text);
// As a control shows it: a lone carriage return (or CR LF) becomes the toolkit's line break.
QString toDisplayText(const AnsiString &text);
