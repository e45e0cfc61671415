// SPDX-License-Identifier: MIT
// Depression's scoring facts, read from the scale's model.
#include "depression/Scale.h"

#include "tests/documents/ScoringFacts.h"

int main() {
    // What the documents state comes from here: the key, the reversal, the level texts and the
    // answer codes.
    return PrintScoringFacts({.Scales = {{"depression",
                                          {DirectItems.begin(), DirectItems.end()},
                                          {ReverseItems.begin(), ReverseItems.end()},
                                          0,
                                          Reversal}},
                              .Level = LevelTextFor,
                              .AnswerCount = AnswerCount});
}
