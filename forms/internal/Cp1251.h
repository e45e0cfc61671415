// SPDX-License-Identifier: MIT
// Inside the layer only: Windows-1251 bytes to and from Unicode text, the toolkit's and UTF-8.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// Malformed sequences are replaced as the toolkit's decoder replaces them.
std::string Cp1251FromUtf8(std::string_view utf8);
QString Cp1251ToQString(std::string_view bytes);
std::string Cp1251FromQString(const QString &text);
