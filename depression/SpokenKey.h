// The key as a screen reader speaks it: each statement with its own answer, then the score and
// level, with no leader dots and no separate column of answers.
#pragma once

#include "depression/main.h"

#include "forms/AnsiString.h"

#include <array>
#include <cstdint>

AnsiString SpokenKey(const std::array<AnsiString, ItemCount> &itemTexts,
                     const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                     const AnsiString &levelText);
