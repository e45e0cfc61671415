// The start screen of the scale, and the scale's data and scoring.
#include "depression/main.h"

#include "depression/dialog.h"

TForm1 *Form1 = nullptr;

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

const std::array<std::int32_t, KeyLength> DirectItems = {1, 3, 4, 7, 8, 9, 10, 13, 15, 19};
const std::array<std::int32_t, KeyLength> ReverseItems = {2, 5, 6, 11, 12, 14, 16, 17, 18, 20};

std::array<std::int32_t, ItemCount> Answers{};
std::int32_t DirectSum = 0;
std::int32_t ReverseSum = 0;
std::int32_t TotalScore = 0;
AnsiString LevelText;

int Reversal(int code) {
    switch (code) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

AnsiString LevelTextFor(int score) {
    const auto value = static_cast<unsigned>(score);
    if (value < 51)
        return "депрессии нет";
    if (value < 60)
        return "легкая депрессия ситуативного или невротического генеза";
    if (value < 70)
        return "субдепрессивное состояние или маскированная депрессия";
    return "истинное депрессивное состояние";
}

void ScoreAnswers() {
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

TForm1::TForm1() : TForm({.ClientWidth = 351, .ClientHeight = 246, .Caption = "Шкала Депрессии"}) {
    Label2 = new TLabel(
        this, {.Bounds = {34, 24, 289, 89},
               .Caption = "    Прочитайте  внимательно   каждое   из приведенных       "
                          "ниже       предложений   и  выберите     то     утверждение ,   "
                          "которое соответствует  вашему  самочувствию в последнее время .",
               .WordWrap = true,
               .Transparent = false});
    Label3 =
        new TLabel(this, {.Bounds = {34, 112, 289, 57},
                          .Caption = "Над вопросами долго не задумывайтесь, поскольку правильных "
                                     "или неправильных ответов нет.",
                          .Font = {.Color = clNavy},
                          .WordWrap = true});
    Label1 =
        new TLabel(this, {.Bounds = {235, 157, 79, 16}, .Caption = "@Лармета", .AutoSize = true});
    bbBegin =
        new TBitBtn(this, bkOK, {.Bounds = {50, 197, 91, 34}, .Caption = "Начать", .TabOrder = 0});
    bbEnd = new TBitBtn(this, bkAbort,
                        {.Bounds = {205, 197, 91, 34}, .Caption = "Выход", .TabOrder = 1});

    bbBegin->OnClick = [this] { bbBeginClick(); };
    bbEnd->OnClick = [this] { bbEndClick(); };
}

void TForm1::bbBeginClick() {
    Hide();
    Form2->Show();
}

void TForm1::bbEndClick() {
    Close();
}
