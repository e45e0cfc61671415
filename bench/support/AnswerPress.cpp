// SPDX-License-Identifier: MIT
// Benchmark support: the answer-press case and the statements its presses show.
#include "bench/support/AnswerPress.h"

#include "bench/support/Bench.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/testing/Widgets.h"

namespace {

void pressAnswers(Iterations &iterations, const AnswerPressCase &answerPress) {
    for (TForm *screen : answerPress.Others)
        screen->Hide();
    answerPress.Start();
    while (iterations.Next()) {
        if (answerPress.Last()) {
            iterations.Pause();
            answerPress.Start();
            iterations.Resume();
        }
        press(WidgetOf(answerPress.Answer));
    }
    answerPress.Screen->Hide();
}

// What the presses of the case leave on the screen in turn, from the second statement to the
// last, read from the screen itself.
std::vector<ShownItem> shownByPresses(const AnswerPressCase &answerPress) {
    answerPress.Start();
    std::vector<ShownItem> shown;
    while (!answerPress.Last()) {
        press(WidgetOf(answerPress.Answer));
        shown.push_back(
            {answerPress.Statement->Caption().ToUtf8(), answerPress.Screen->Caption().ToUtf8()});
    }
    answerPress.Screen->Hide();
    return shown;
}

} // namespace

void registerAnswerPress(const AnswerPressCase &answerPress) {
    registerPair(
        answerPress.Name,
        [answerPress](Iterations &iterations) { pressAnswers(iterations, answerPress); },
        [answerPress, shown = shownByPresses(answerPress)](Iterations &iterations) {
            bareAnswerPress(iterations, shown, WidgetOf(answerPress.Statement),
                            WidgetOf(answerPress.Answer));
        },
        {Limit::Ratio, 1.10}, {.WarmUp = 20, .Counted = 200});
}
