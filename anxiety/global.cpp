// The inventory's statements and the answers, scores and level texts of the current run.
#include "anxiety/global.h"

#include "forms/Controls.h"
#include "forms/Form.h"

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

std::array<std::int32_t, ItemCount> Answers{};
std::int32_t CurrentItem = 1;
std::int32_t StateScore = 0;
std::int32_t TraitScore = 0;
AnsiString StateLevelText;
AnsiString TraitLevelText;

const TScale StateScale = {
    {3, 4, 6, 7, 9, 12, 13, 14, 17, 18}, {1, 2, 5, 8, 10, 11, 15, 16, 19, 20}, 50};
const TScale TraitScale = {
    {22, 23, 24, 25, 28, 29, 31, 32, 34, 35, 37, 38, 40}, {21, 26, 27, 30, 33, 36, 39}, 35};

int ScaleScore(const TScale &scale, const std::array<std::int32_t, ItemCount> &answers) {
    int score = scale.Constant;
    for (int item : scale.DirectItems)
        score += answers[item - 1];
    for (int item : scale.ReversedItems)
        score -= answers[item - 1];
    return score;
}

AnsiString LevelText(int score) {
    // Two unsigned range checks: zero and negative scores fall through to the high level.
    if (static_cast<unsigned>(score - 1) < 30u)
        return "(низкая тревожность)";
    if (static_cast<unsigned>(score - 31) < 15u)
        return "(умеренная тревожность)";
    return "(высокая тревожность)";
}

AnsiString ItemCaption(int itemNumber) {
    return AnsiString("Тест Спилбергера-Ханина : Пункт № ") + IntToStr(itemNumber);
}

void StoreAnswer(int code, int limit, TForm *screen, TForm *nextScreen, TLabel *questionLabel) {
    // CurrentItem only ever runs from 1 to 41 on a question screen; the guard keeps a stray
    // press from writing outside the table.
    if (CurrentItem < 1 || CurrentItem > ItemCount)
        return;
    Answers[CurrentItem - 1] = code;
    ++CurrentItem;
    if (CurrentItem > limit) {
        screen->Close();
        nextScreen->Show();
    } else {
        questionLabel->SetCaption(ItemTexts[CurrentItem - 1]);
        screen->SetCaption(ItemCaption(CurrentItem));
    }
}
