// SPDX-License-Identifier: MIT
// AnsiString: the programs' text type, a Windows-1251 byte string.
#pragma once

#include <string>

class AnsiString {
public:
    AnsiString() = default;
    // Source files hold their texts as UTF-8 literals; they become Windows-1251 here.
    AnsiString(const char *utf8);
    static AnsiString FromBytes(std::string bytes);
    static AnsiString FromUtf8(const std::string &utf8);

    const std::string &Bytes() const { return bytes_; }
    std::string ToUtf8() const;
    int Length() const { return static_cast<int>(bytes_.size()); }
    bool IsEmpty() const { return bytes_.empty(); }

    AnsiString &operator+=(const AnsiString &other);
    friend AnsiString operator+(AnsiString left, const AnsiString &right) { return left += right; }
    friend bool operator==(const AnsiString &, const AnsiString &) = default;

private:
    std::string bytes_;
};

// Decimal, without leading zeros.
AnsiString IntToStr(int value);

// The line break inside composed texts: a lone carriage return.
inline const AnsiString CR = AnsiString::FromBytes("\r");
