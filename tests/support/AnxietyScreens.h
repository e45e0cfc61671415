// SPDX-License-Identifier: MIT
// The inventory's screens as the tests name and reach them.
#pragma once

#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/questions.h"
#include "anxiety/res.h"
#include "tests/support/FormsTest.h"

#include <QString>

#include <array>
#include <vector>

// The six screens in the order a run reaches them.
inline std::vector<TForm *> screens() {
    return {Form1, Form2, Form3, Form4, Form5, Form6};
}
// Their names in that order, as failure messages and logs give them.
inline constexpr std::array<const char *, 6> screenNames = {
    "start", "part one", "part two", "questions one", "questions two", "result"};

// The screen's name for a failure message, or "none or several" for no screen of the run.
inline QString nameOf(const TForm *screen) {
    return nameAmong(screen, screens(), screenNames);
}

// The visible statement screen's button that answers code.
inline TButton *answerButton(int code) {
    return static_cast<TQuestionForm *>(visibleScreen(screens()))->AnswerButtons()[code - 1];
}
