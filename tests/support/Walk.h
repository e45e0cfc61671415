// SPDX-License-Identifier: MIT
// Test support: a seeded random walk of user events, its log, and the check after each event.
#pragma once

#include "tests/support/FormsTest.h"

#include <QDebug>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// A value on which the program and the model disagree, as a line of a walk's report.
template <class T> QString differs(const char *what, const T &program, const T &model) {
    QString text;
    QDebug(&text) << what << "is" << program << "in the program," << model << "in the model";
    return text;
}

// The first answer on which the program and the model part, as a line of a walk's report; empty
// when they agree on all.
template <class Answers> QString answersMismatch(const Answers &program, const Answers &model) {
    for (std::size_t i = 0; i < model.size(); ++i)
        if (program[i] != model[i])
            return differs(qPrintable(QStringLiteral("the answer to item %1").arg(i + 1)),
                           program[i], model[i]);
    return {};
}

// The tab stop that Tab (step 1) or Shift+Tab (step -1) moves the focus to, of count stops.
inline int tabbed(int focus, int step, int count) {
    return (focus + step + count) % count;
}

// Where the screens part from the model's: the expected one (an index into the screens and
// their names) must be the one visible, with the keyboard, and the program still running.
// Empty when they agree.
QString screenMismatch(const std::vector<TForm *> &screens, int expected,
                       const char *const names[]);

// The seed comes from WALK_SEED and the number of events from WALK_EVENTS, when they are set.
class Walk {
public:
    explicit Walk(long defaultEvents = 10000);

    std::uint64_t Seed() const { return seed_; }
    long Events() const { return events_; }
    long Done() const { return done_; }

    // A number from 0 to count - 1.
    int Pick(int count);
    // An index into weights, each chosen in proportion to its weight.
    int PickWeighted(const std::vector<int> &weights);

    // Records the event about to be driven.
    void Note(const QString &event);

    // The events both walks drive, each noted after where (the visible screen's name and ": ").
    // Enter, or one time in four the keypad's Enter.
    void PressEnter(const QString &where);
    // Tab, or Shift+Tab; the step the focus takes among the tab stops.
    int PressTab(const QString &where, bool forward);
    void PressEscape(const QString &where);
    // A close request to one of the screens other than the visible one, all hidden.
    void CloseHiddenScreen(const QString &where, int visible, const std::vector<TForm *> &screens,
                           const char *const names[]);
    // A gap between the clicks of a double-click, in milliseconds: a quick one, a worn button's
    // bounces, and one just inside the desktop's interval (counted from the first press, a
    // millisecond before its release).
    int DoubleClickGap();
    // The second click of a double-click on button (stop) first, gap milliseconds after it: on
    // button (stop) second of the screen named, the first one's or the one that took its place.
    void SecondClick(const QString &where, int first, int gap, int second, const char *screen,
                     const TControl *control);

    // The clicks both walks make on a model of the program's screens: the model has Visible (the
    // visible screen, an index into the screens and names in the order a run reaches them),
    // Focus (each screen's focused tab stop), Press(stop), and Buttons(screen), the tab stops a
    // click picks from; stopOf(screen, stop) is the program's control at a tab stop.
    //
    // A click on button (stop) of the visible screen, which takes the focus and is pressed.
    template <class Model, class StopOf>
    void ClickButton(const QString &where, Model &model, int stop, const StopOf &stopOf) {
        Note(where + QStringLiteral("click button %1").arg(stop));
        PressButton(model, stop, stopOf);
    }
    // A double-click on it, the first click pressed as ClickButton's is and noted with the
    // second: that lands on the same button, its screen now perhaps hidden, or on a button of
    // the screen that took its place; it does nothing either way.
    template <class Model, class StopOf>
    void DoubleClickButton(const QString &where, Model &model, int stop, const StopOf &stopOf,
                           const char *const names[]) {
        const auto clicked = model.Visible;
        const int gap = DoubleClickGap();
        PressButton(model, stop, stopOf);
        const bool same = Pick(2) == 0;
        const auto now = model.Visible;
        const int second = same ? stop : Pick(Model::Buttons(now));
        SecondClick(where, stop, gap, second, names[same ? clicked : now],
                    stopOf(same ? clicked : now, second));
    }

    // The walk's last event, when it ends on the start screen: its exit button ends the program.
    void LeaveByExit(const TControl *exit);

    // Lets the toolkit handle what is queued until mismatch() returns an empty text, or gives
    // up after a while; then the report holds the seed, the count and the last events.
    bool Agree(const std::function<QString()> &mismatch, QString *failure);
    QString Report(const QString &what) const;

private:
    std::uint64_t Next();

    template <class Model, class StopOf>
    static void PressButton(Model &model, int stop, const StopOf &stopOf) {
        click(stopOf(model.Visible, stop));
        model.Focus[model.Visible] = stop;
        model.Press(stop);
    }

    std::uint64_t seed_;
    std::uint64_t state_;
    long events_;
    long done_ = 0;
    std::deque<QString> last_;
};
