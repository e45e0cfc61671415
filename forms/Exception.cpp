// SPDX-License-Identifier: MIT
// The error the layer throws; its message is kept as given and as UTF-8 for what().
#include "forms/Exception.h"

#include <utility>

Exception::Exception(AnsiString message) : message_(std::move(message)), utf8_(message_.ToUtf8()) {}
