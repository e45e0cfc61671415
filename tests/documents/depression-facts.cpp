// Depression's scoring facts, read from the scale's model.
#include "depression/Scale.h"

#include "tests/documents/ScoringFacts.h"

int main() {
    // What the documents state comes from here: the key, the reversal and the level texts.
    return PrintScoringFacts({.Scales = {{"depression",
                                          {DirectItems.begin(), DirectItems.end()},
                                          {ReverseItems.begin(), ReverseItems.end()},
                                          0,
                                          Reversal}},
                              .Level = LevelTextFor});
}
