// SPDX-License-Identifier: MIT
// Exception: an error of the platform underneath; the error box shows its message.
#pragma once

#include "forms/AnsiString.h"

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message);
    const AnsiString &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    AnsiString message_;
    std::string utf8_;
};
