// SPDX-License-Identifier: MIT
// The inventory's data, its scoring, and the recording of a run's answers.
#include "Inventory.h"

// The published Russian wording of the Spielberger–Khanin inventory, in its published order:
// items 1 to 20 the state scale (at this moment), 21 to 40 the trait scale (usually).
const std::array<AnsiString, ItemCount> ItemTexts = {
    "Сейчас я спокоен",
    "Сейчас мне ничто не угрожает",
    "Сейчас я нахожусь в напряжении",
    "Сейчас я испытываю сожаление",
    "Сейчас я чувствую себя свободно",
    "Сейчас я расстроен",
    "Сейчас меня волнуют возможные неудачи",
    "Сейчас я чувствую себя отдохнувшим",
    "Сейчас я встревожен",
    "Сейчас я испытываю чувство внутреннего удовлетворения",
    "Сейчас я уверен в себе",
    "Сейчас я нервничаю",
    "Сейчас я не нахожу себе места",
    "Сейчас я взвинчен",
    "Сейчас я не чувствую скованности, напряжения",
    "Сейчас я доволен",
    "Сейчас я озабочен",
    "Сейчас я слишком возбужден и мне не по себе",
    "Сейчас мне радостно",
    "Сейчас мне приятно",
    "Обычно я испытываю удовольствие",
    "Обычно я очень быстро устаю",
    "Обычно я легко могу заплакать",
    "Обычно я хотел бы быть таким же счастливым, как и другие",
    "Обычно я проигрываю из-за того, что недостаточно быстро принимаю решения",
    "Обычно я чувствую себя бодрым",
    "Обычно я спокоен, хладнокровен и собран",
    "Ожидаемые трудности обычно очень тревожат меня",
    "Обычно я слишком переживаю из-за пустяков",
    "Обычно я вполне счастлив",
    "Обычно я принимаю все слишком близко к сердцу",
    "Обычно мне не хватает уверенности в себе",
    "Обычно я чувствую себя в безопасности",
    "Обычно я стараюсь избегать критических ситуаций и трудностей",
    "Обычно у меня бывает хандра",
    "Обычно я доволен",
    "Обычно всякие пустяки отвлекают и волнуют меня",
    "Обычно я так сильно переживаю свои разочарования, что потом долго не могу о них забыть",
    "Обычно я уравновешенный человек",
    "Обычно меня охватывает сильное беспокойство, когда я думаю о своих делах и заботах",
};

const std::array<AnsiString, AnswerCount> StateAnswerTexts = {"Нет, это не так", "Пожалуй, так",
                                                              "Верно", "Совершенно верно"};
const std::array<AnsiString, AnswerCount> TraitAnswerTexts = {"Почти никогда", "Иногда", "Часто",
                                                              "Почти всегда"};

// State anxiety, «реактивная тревожность».
const TScale StateScale = {
    .DirectItems = {3, 4, 6, 7, 9, 12, 13, 14, 17, 18},
    .ReverseItems = {1, 2, 5, 8, 10, 11, 15, 16, 19, 20},
};
// Trait anxiety, «личностная тревожность».
const TScale TraitScale = {
    .DirectItems = {22, 23, 24, 25, 28, 29, 31, 32, 34, 35, 37, 38, 40},
    .ReverseItems = {21, 26, 27, 30, 33, 36, 39},
};

// The published key tests the score less 1 below 30, then the score less 31 below 15, both
// unsigned: so a score of zero or below, which no answers give, falls to the top level.
const std::array<TLevelBand, 2> LevelBands = {{
    {1, 30, "(низкая тревожность)"},
    {31, 45, "(умеренная тревожность)"},
}};
const AnsiString TopLevelText = "(высокая тревожность)";

int ScaleConstant(const TScale &scale) {
    return (AnswerCount + 1) * static_cast<int>(scale.ReverseItems.size());
}

int ScaleScore(const TScale &scale, const TAnswers &answers) {
    int score = ScaleConstant(scale);
    for (int item : scale.DirectItems)
        score += answers[item - 1];
    for (int item : scale.ReverseItems)
        score -= answers[item - 1];
    return score;
}

AnsiString LevelTextFor(int score) {
    for (const TLevelBand &band : LevelBands)
        if (band.Lowest <= score && score <= band.Highest)
            return band.Text;
    return TopLevelText;
}

void TInventoryRun::Start() {
    CurrentItem = 1;
}

bool TInventoryRun::StoreAnswer(int code) {
    // CurrentItem only ever runs from 1 to 41 on a question screen; the guard keeps a stray
    // press from writing outside the table.
    if (CurrentItem < 1 || CurrentItem > ItemCount)
        return false;
    Answers[CurrentItem - 1] = code;
    ++CurrentItem;
    return true;
}

void TInventoryRun::ScoreAnswers() {
    StateScore = ScaleScore(StateScale, Answers);
    StateLevelText = LevelTextFor(StateScore);
    TraitScore = ScaleScore(TraitScale, Answers);
    TraitLevelText = LevelTextFor(TraitScore);
}
