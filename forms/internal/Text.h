// SPDX-License-Identifier: MIT
// Inside the layer only: AnsiString to and from Unicode text, the toolkit's and UTF-8, for the
// layer's units that show and read the programs' texts.
#pragma once

#include "forms/AnsiString.h"

#include <QString>

#include <string_view>

QString toQString(const AnsiString &text);
AnsiString fromQString(const QString &text);
// Malformed sequences are replaced as the toolkit's decoder replaces them.
AnsiString fromUtf8(std::string_view utf8);
// As a control shows it: a lone carriage return (or CR LF) becomes the toolkit's line break.
QString toDisplayText(const AnsiString &text);
