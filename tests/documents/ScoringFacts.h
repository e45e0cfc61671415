// SPDX-License-Identifier: MIT
// The scoring facts that a questionnaire's documents state, printed one a line from the
// program's own data, for check-scoring to compare with the documents.
#pragma once

#include "forms/AnsiString.h"

#include <functional>
#include <string>
#include <vector>

// One scale: score = Constant + the answers of the direct items + what each answer counts on
// a reversed item (its code subtracted, or its code recoded).
struct TFactScale {
    std::string Name;
    std::vector<int> DirectItems;
    std::vector<int> ReverseItems;
    int Constant = 0;
    std::function<int(int)> OnReversed;
};

struct TScoringFacts {
    std::vector<TFactScale> Scales;
    std::function<AnsiString(int)> Level;
    // Answer codes run from 1 to AnswerCount.
    int AnswerCount = 0;
};

// Prints, for each scale: its direct and reversed items, its constant where the reversed
// answers are subtracted, what each answer code counts on a reversed item, and the level text
// of each run of scores from the lowest to the highest a run can give. Returns main's status.
int PrintScoringFacts(const TScoringFacts &facts);
