// SPDX-License-Identifier: MIT
// Benchmarks of the inventory in process: an answer press, and resident memory after many
// complete runs.
#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/global.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/program.h"
#include "anxiety/res.h"

#include "bench/support/AnswerPress.h"
#include "bench/support/Bench.h"
#include "bench/support/InProcess.h"
#include "forms/testing/Widgets.h"

namespace {

void answerPart(TQuestionForm *screen, int seed) {
    for (int item = 0; item < PartLength; ++item)
        press(WidgetOf(screen->AnswerButtons()[(item + seed) % AnswerCount]));
}

// One complete run from the start screen back to it, by clicks: both instructions, all 40
// answers and the result's OK.
void completeRun(int seed) {
    press(WidgetOf(Form1->bbBegin));
    press(WidgetOf(Form2->bbOk));
    answerPart(Form4, seed);
    press(WidgetOf(Form3->bbOk));
    answerPart(Form5, seed + 1);
    press(WidgetOf(Form6->bbOk));
}

// Part one's question screen from its first statement, as the start screen leaves it.
void startPartOne() {
    Form4->Hide();
    CurrentItem = 1;
    activateElsewhere();
    Form4->Show();
    settle();
}

// The part's last press leads off the screen.
bool lastOfPart() {
    return CurrentItem >= PartLength;
}

void registerCases() {
    registerAnswerPress({.Name = "answer press, Anxiety",
                         .Screen = Form4,
                         .Answer = Form4->Button2,
                         .Statement = Form4->lQuetions,
                         .Others = {Form1},
                         .Start = startPartOne,
                         .Last = lastOfPart});
}

} // namespace

int main(int argc, char **argv) {
    runInProcessBenchmarks(argc, argv,
                           {.Program = "Anxiety",
                            .CreateForms = CreateForms,
                            .CompleteRun = completeRun,
                            .RegisterCases = registerCases});
    return 0;
}
