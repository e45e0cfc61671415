// SPDX-License-Identifier: MIT
// The scale's screens as the tests name and reach them.
#pragma once

#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/res.h"
#include "tests/support/FormsTest.h"

#include <QString>

#include <array>
#include <vector>

// The four screens in the order a run reaches them.
inline std::vector<TForm *> screens() {
    return {Form1, Form2, Form3, Form4};
}

// Their names in that order, as failure messages and logs give them.
inline constexpr std::array<const char *, 4> screenNames = {"start", "question", "result", "key"};

// The screen's name for a failure message, or "none or several" for no screen of the run.
inline QString nameOf(const TForm *screen) {
    return nameAmong(screen, screens(), screenNames);
}

// The question screen's button that answers code.
inline TButton *answerButton(int code) {
    return Form2->AnswerButtons()[code - 1];
}

// A run with every answer in it, scoring 51: the mild level.
inline constexpr TAnswers kMixedRun = {2, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};

// The answers scored by the scale's own rule, which is tested on its own.
inline TScaleRun scored(const TAnswers &answers) {
    TScaleRun run;
    run.Answers = answers;
    run.ScoreAnswers();
    return run;
}

// A text's width as the key screen's list measures it as it draws.
inline int keyListWidth(const AnsiString &text) {
    return Form4->ltext->TextWidth(text);
}
