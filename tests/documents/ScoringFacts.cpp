// SPDX-License-Identifier: MIT
// Prints a questionnaire's scoring facts, one a line.
#include "tests/documents/ScoringFacts.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLowestCode = 1;

void printItems(const char *kind, const std::vector<int> &items) {
    std::printf("%s", kind);
    for (int item : items)
        std::printf(" %d", item);
    std::printf("\n");
}

// The reversed items' part of the score, folded into what each answer counts: a constant of
// n times k with n reversed items subtracted is the same as counting k minus the answer.
int countsOnReversed(const TFactScale &scale, int code) {
    const int share = scale.ReverseItems.empty()
                          ? 0
                          : scale.Constant / static_cast<int>(scale.ReverseItems.size());
    return share + scale.OnReversed(code);
}

} // namespace

int PrintScoringFacts(const TScoringFacts &facts) {
    const int highestCode = facts.AnswerCount;
    for (const TFactScale &scale : facts.Scales) {
        std::printf("scale %s\n", scale.Name.c_str());
        printItems("direct", scale.DirectItems);
        printItems("reversed", scale.ReverseItems);
        if (scale.Constant != 0)
            std::printf("constant %d\n", scale.Constant);
        const int reversedCount = static_cast<int>(scale.ReverseItems.size());
        if (reversedCount > 0 && scale.Constant % reversedCount == 0)
            for (int code = kLowestCode; code <= highestCode; ++code)
                std::printf("counts %d %d\n", code, countsOnReversed(scale, code));

        int lowestReversed = scale.OnReversed(kLowestCode);
        int highestReversed = lowestReversed;
        for (int code = kLowestCode; code <= highestCode; ++code) {
            lowestReversed = std::min(lowestReversed, scale.OnReversed(code));
            highestReversed = std::max(highestReversed, scale.OnReversed(code));
        }
        const int direct = static_cast<int>(scale.DirectItems.size());
        const int lowest = scale.Constant + direct * kLowestCode + reversedCount * lowestReversed;
        const int highest = scale.Constant + direct * highestCode + reversedCount * highestReversed;
        int from = lowest;
        for (int score = lowest; score <= highest; ++score) {
            const AnsiString level = facts.Level(score);
            if (score == highest || facts.Level(score + 1) != level) {
                std::printf("band %d %d %s\n", from, score, level.ToUtf8().c_str());
                from = score + 1;
            }
        }
    }
    return 0;
}
