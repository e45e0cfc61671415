// SPDX-License-Identifier: MIT
// The scale's screens as the tests name and reach them.
#pragma once

#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/res.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

// The four screens in the order a run reaches them.
inline std::vector<TForm *> screens() {
    return {Form1, Form2, Form3, Form4};
}

// The screen's name for a failure message, or "none or several" for no screen of the run.
inline QString nameOf(const TForm *screen) {
    const std::vector<TForm *> all = screens();
    const std::array<const char *, 4> names = {"start", "question", "result", "key"};
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == screen)
            return QString::fromLatin1(names.at(i));
    return QStringLiteral("none or several");
}

// The question screen's button that answers code.
inline TButton *answerButton(int code) {
    return Form2->AnswerButtons()[code - 1];
}
