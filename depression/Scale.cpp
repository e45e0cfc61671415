// SPDX-License-Identifier: MIT
// The scale's data, its scoring, and the recording of a run's answers.
#include "Scale.h"

// The Zung self-rating depression scale in its Russian adaptation (Balashova), published order;
// the reversed items are the positively worded ones.
const std::array<AnsiString, ItemCount> ItemTexts = {
    "Я чувствую подавленность",
    "Утром я чувствую себя лучше всего",
    "У меня бывают периоды плача или близости к слезам",
    "У меня плохой ночной сон",
    "Аппетит у меня не хуже обычного",
    "Мне приятно смотреть на привлекательных женщин, разговаривать с ними, находиться рядом",
    "Я замечаю, что теряю вес",
    "Меня беспокоят запоры",
    "Сердце бьется быстрее, чем обычно",
    "Я устаю без всяких причин",
    "Я мыслю так же ясно, как всегда",
    "Мне легко делать то, что я умею",
    "Чувствую беспокойство и не могу усидеть на месте",
    "У меня есть надежды на будущее",
    "Я более раздражителен, чем обычно",
    "Мне легко принимать решения",
    "Я чувствую, что полезен и необходим",
    "Я живу достаточно полной жизнью",
    "Я чувствую, что другим людям станет лучше, если я умру",
    "Меня до сих пор радует то, что радовало всегда",
};
const AnsiString ItemSixFirstPiece = "Мне приятно смотреть на привлекательных женщин,";
const AnsiString ItemSixSecondPiece = "       разговаривать с ними, находиться рядом";

const std::array<AnsiString, AnswerCount> AnswerTexts = {"Никогда или изредка", "Иногда", "Часто",
                                                         "Почти всегда или постоянно"};

const std::array<std::int32_t, KeyLength> DirectItems = {1, 3, 4, 7, 8, 9, 10, 13, 15, 19};
const std::array<std::int32_t, KeyLength> ReverseItems = {2, 5, 6, 11, 12, 14, 16, 17, 18, 20};

// The published key compares unsigned, below 51, below 60, below 70: so a negative score,
// which no answers give, falls to the top level rather than the lowest.
const std::array<TLevelBand, 3> LevelBands = {{
    {0, 50, "депрессии нет"},
    {51, 59, "легкая депрессия ситуативного или невротического генеза"},
    {60, 69, "субдепрессивное состояние или маскированная депрессия"},
}};
const AnsiString TopLevelText = "истинное депрессивное состояние";

int Reversal(int code) {
    return code >= 1 && code <= AnswerCount ? AnswerCount + 1 - code : 0;
}

AnsiString LevelTextFor(int score) {
    for (const TLevelBand &band : LevelBands)
        if (band.Lowest <= score && score <= band.Highest)
            return band.Text;
    return TopLevelText;
}

bool TScaleRun::StoreAnswer(int itemNo, int code) {
    if (itemNo < 1 || itemNo > ItemCount)
        return false;
    Answers[itemNo - 1] = code;
    return true;
}

void TScaleRun::ScoreAnswers() {
    DirectSum = 0;
    ReverseSum = 0;
    for (int item = 1; item <= ItemCount; ++item) {
        for (int j = 0; j < KeyLength; ++j) {
            if (item == DirectItems[j])
                DirectSum += Answers[item - 1];
            if (item == ReverseItems[j])
                ReverseSum += Reversal(Answers[item - 1]);
        }
    }
    TotalScore = DirectSum + ReverseSum;
    LevelText = LevelTextFor(TotalScore);
}
