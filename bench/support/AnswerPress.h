// SPDX-License-Identifier: MIT
// Benchmark support: the answer-press case of a question screen and its floor, as both programs
// measure it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TButton;
class TForm;
class TLabel;

struct AnswerPressCase {
    std::string Name;
    TForm *Screen;
    TButton *Answer; // the button every press presses
    TLabel *Statement;
    // The program's other screens, hidden before the case.
    std::vector<TForm *> Others;
    // Shows the screen from its first statement, as the screen before it leaves it.
    std::function<void()> Start;
    // Whether the next press leads off the screen.
    std::function<bool()> Last;
};

// Registers the case, each iteration a press of the same answer, the screen started anew
// (neither timed nor counted) before a press would lead off it; beside the floor that shows the
// same statements and captions in the same order, read from the screen as the presses leave it.
void registerAnswerPress(const AnswerPressCase &answerPress);
