// Anxiety's scoring facts, read from the program's own data.
#include "anxiety/global.h"

#include "tests/documents/ScoringFacts.h"

namespace {

TFactScale factScale(const char *name, const TScale &scale) {
    return {name, scale.DirectItems, scale.ReversedItems, scale.Constant,
            [](int code) { return -code; }};
}

} // namespace

int main() {
    // What the documents state comes from here: the two scales' keys and the level texts.
    return PrintScoringFacts(
        {.Scales = {factScale("state", StateScale), factScale("trait", TraitScale)},
         .Level = LevelText});
}
