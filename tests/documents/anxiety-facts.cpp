// SPDX-License-Identifier: MIT
// Anxiety's scoring facts, read from the inventory's model.
#include "anxiety/Inventory.h"

#include "tests/documents/ScoringFacts.h"

namespace {

TFactScale factScale(const char *name, const TScale &scale) {
    return {name, scale.DirectItems, scale.ReverseItems, ScaleConstant(scale),
            [](int code) { return -code; }};
}

} // namespace

int main() {
    // What the documents state comes from here: the two scales' keys, the level texts and the
    // answer codes.
    return PrintScoringFacts(
        {.Scales = {factScale("state", StateScale), factScale("trait", TraitScale)},
         .Level = LevelTextFor,
         .AnswerCount = AnswerCount});
}
