// The key's spoken text.
#include "depression/SpokenKey.h"

AnsiString SpokenKey(const std::array<AnsiString, ItemCount> &itemTexts,
                     const std::array<std::int32_t, ItemCount> &answers, int totalScore,
                     const AnsiString &levelText) {
    AnsiString spoken;
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo)
        spoken += IntToStr(itemNo) + ". " + itemTexts[itemNo - 1] + ". Ответ " +
                  IntToStr(answers[itemNo - 1]) + ". ";
    return spoken + "Уровень Депрессии : " + IntToStr(totalScore) + ". " + levelText;
}
