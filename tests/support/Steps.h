// SPDX-License-Identifier: MIT
// Test support: a person's steps through a program's screens, written as one cell of a table.
//
// Words apart by blanks, each one step on the screen then visible: "begin ok 20x3 cancel". A
// word NxK presses answer button K (from 1) N times; any other word is a step that the
// program's test names after the button or act it stands for, the same word for the same act
// in both programs:
//   begin   the start screen's "Начать"
//   ok      the visible screen's OK-style button ("OK", "Oк", "Ok")
//   cancel  an instruction screen's "Отмена"
//   key     the result screen's "Ключ"
//   close   the title bar's close button
//   enter   the Enter key, on whatever has the focus
#pragma once

#include <QString>

#include <functional>
#include <vector>

class TControl;
class TForm;

struct Step {
    QString Word;    // as written
    int Presses = 0; // NxK: N; 0 for a named step
    int Answer = 0;  // NxK: K
};

// Takes the steps in turn, each by perform, up to the first that fails the test; false then.
bool performSteps(const QString &steps, const std::function<void(const Step &)> &perform);

// A step of the program's own: its word, and what it does on the visible screen.
struct StepAct {
    const char *Word;
    std::function<void(TForm *visible)> Act;
};

// One step on the visible screen of those given, failing the test when none is visible: NxK
// clicks answerButton(K) N times, close is the title bar's, enter presses Enter once the screen
// has the keyboard, and any other word is one of the program's acts or fails the test.
void performStep(const Step &step, const std::vector<TForm *> &screens,
                 const std::function<const TControl *(int code)> &answerButton,
                 const std::vector<StepAct> &acts);
