// SPDX-License-Identifier: MIT
// AnsiString: the text type's own operations; its conversions are in internal/Text.cpp.
#include "forms/AnsiString.h"

#include "forms/internal/Text.h"

#include <utility>

AnsiString::AnsiString(const char *utf8) : AnsiString(fromUtf8(utf8)) {}

AnsiString AnsiString::FromBytes(std::string bytes) {
    AnsiString text;
    text.bytes_ = std::move(bytes);
    return text;
}

AnsiString AnsiString::FromUtf8(const std::string &utf8) {
    return fromUtf8(utf8);
}

std::string AnsiString::ToUtf8() const {
    return toQString(*this).toStdString();
}

AnsiString &AnsiString::operator+=(const AnsiString &other) {
    bytes_ += other.bytes_;
    return *this;
}

AnsiString IntToStr(int value) {
    return AnsiString::FromBytes(std::to_string(value));
}
