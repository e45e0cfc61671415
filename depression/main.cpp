// SPDX-License-Identifier: MIT
// The start screen of the scale, and the run in progress.
#include "main.h"

#include "dialog.h"

TForm1 *Form1 = nullptr;

TScaleRun CurrentRun;
TAnswers &Answers = CurrentRun.Answers;
std::int32_t &DirectSum = CurrentRun.DirectSum;
std::int32_t &ReverseSum = CurrentRun.ReverseSum;
std::int32_t &TotalScore = CurrentRun.TotalScore;
AnsiString &LevelText = CurrentRun.LevelText;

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
