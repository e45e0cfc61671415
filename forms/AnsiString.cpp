// SPDX-License-Identifier: MIT
// AnsiString: the text type's own operations; the code page's conversion is in
// internal/Cp1251.cpp.
#include "forms/AnsiString.h"

#include "forms/internal/Cp1251.h"

#include <utility>

AnsiString::AnsiString(const char *utf8) : bytes_(Cp1251FromUtf8(utf8)) {}

AnsiString AnsiString::FromBytes(std::string bytes) {
    AnsiString text;
    text.bytes_ = std::move(bytes);
    return text;
}

AnsiString AnsiString::FromUtf8(const std::string &utf8) {
    return FromBytes(Cp1251FromUtf8(utf8));
}

std::string AnsiString::ToUtf8() const {
    return Cp1251ToQString(bytes_).toStdString();
}

AnsiString &AnsiString::operator+=(const AnsiString &other) {
    bytes_ += other.bytes_;
    return *this;
}

AnsiString IntToStr(int value) {
    return AnsiString::FromBytes(std::to_string(value));
}
