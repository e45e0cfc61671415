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

#include "bench/support/Bench.h"
#include "bench/support/Exposed.h"
#include "forms/Application.h"
#include "forms/testing/Widgets.h"

namespace {

void answerPart(TQuestionForm *screen, int seed) {
    TButton *buttons[] = {screen->Button1, screen->Button2, screen->Button3, screen->Button4};
    for (int item = 0; item < PartLength; ++item)
        press(WidgetOf(buttons[(item + seed) % 4]));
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
    Form4->Show();
    settle();
}

void answerPress(benchmark::State &state) {
    Form1->Hide();
    startPartOne();
    for (auto _ : state) {
        if (CurrentItem >= PartLength) { // the part's last press leads off the screen
            state.PauseTiming();
            startPartOne();
            state.ResumeTiming();
        }
        press(WidgetOf(Form4->Button2));
    }
    Form4->Hide();
}

} // namespace

int main(int argc, char **argv) {
    useOffscreenPlatform();
    benchmark::Initialize(&argc, argv);
    TApplication application(argc, argv);
    CreateForms();
    application.ShowMainForm();
    settle();

    // Memory first, while nothing else has run in this process.
    const RunsMemory memory = memoryOverRuns(completeRun);

    registerPair("answer press, Anxiety", answerPress,
                 [](benchmark::State &state) {
                     bareAnswerPress(state, utf8Texts(ItemTexts), WidgetOf(Form4->lQuetions),
                                     WidgetOf(Form4->Button2));
                 },
                 {Limit::Ratio, 1.10});
    runPairs();
    printRow("memory after 1000 runs vs 10, Anxiety", memory.AfterMany, memory.AfterTen, "KiB",
             {Limit::Excess, 64});
    return 0;
}
