// SPDX-License-Identifier: MIT
// Test support for storms of input on a real display: a machine kept busy, bursts driven
// through xdotool, and a log of which presses changed the program.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>
#include <vector>

// Every core kept busy by a spinning thread for as long as the object lives.
class BusyMachine {
public:
    BusyMachine();
    ~BusyMachine();
    BusyMachine(const BusyMachine &) = delete;
    BusyMachine &operator=(const BusyMachine &) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinners_;
};

class QPoint;
class TButton;
class TControl;
class TForm;

// A program's question screens as the storms on them reach them.
struct QuestionScreens {
    std::vector<TForm *> Screens; // all of the program's, in the order a run reaches them
    std::span<std::int32_t> Answers;
    std::function<int()> Item; // the item on screen
    // Shows the question screen of an item alone, at that item with no answer given to it, and
    // gives that screen.
    std::function<TForm *(int item)> ShowItem;
    // The visible question screen's button that answers code.
    std::function<TButton *(int code)> AnswerButton;
};

// What a press can change, as a text to compare: the screens shown (by their captions), the
// item on screen, the answers, and whether the program has ended.
QString runState(const std::vector<TForm *> &screens, int item,
                 std::span<const std::int32_t> answers);
// Each screen's first showing, where the window manager places it, before the storms.
void showEachScreenOnce(const std::vector<TForm *> &screens);
// A run as it begins: no answers, the start screen shown alone and read.
void startOver(const std::vector<TForm *> &screens, TForm *start, std::span<std::int32_t> answers);

// Shows one screen of those given and hides the others; it returns once the window manager has
// placed, framed and activated it, so that the pointer finds its buttons where they show.
void showOnly(const std::vector<TForm *> &screens, TForm *screen);
// The middle of a control, on the display.
QPoint centreOf(const TControl *control);

// Runs xdotool to its end, then takes in the events it made until no more arrive; false when it
// failed or did not end within two minutes.
bool xdotool(const QStringList &arguments);
// So many presses of Enter, this many milliseconds apart, on the screen that has the keyboard.
bool enterBurst(int presses, int gap);
// Two clicks of the left button at a place on the display, this many milliseconds apart.
bool doubleClick(const QPoint &at, int gap);
// The same while every core is kept busy.
bool doubleClickOnABusyMachine(const QPoint &at, int gap);

// Runs xdotool as xdotool() does, and once its events are all in, the act, wherever the program
// waits by then (in a dialog's own loop too, which the act must end); false when xdotool failed.
// The act is tried again until it returns true: false while what it acts on is still to appear.
bool xdotoolThen(const QStringList &arguments, const std::function<bool()> &act);

// The rows of gestures on an answer button, as xdotool commands with X and Y for the button's
// middle, and how many statements they answer: a key or the mouse held down across an Enter
// (one press and release, one act, however the pointer moves meanwhile), slow double-clicks
// (the second click sooner than the double-click interval after the release that showed the
// next statement), a triple click (one act) and a press dragged off (none), and clicks the
// interval or more after the last release (each its own act).
void gestureRows();
// The row's gesture at a place on the display, on a busy machine where the row says so.
bool gesture(const QPoint &at);
// The row's gesture on the first answer's button of item 5 (focused there), once the person has
// read the screen: it answers the row's number of statements with that answer, and no more, on
// the same screen.
void checkGesture(const QuestionScreens &program);
// A double-click on a busy machine, the clicks gap milliseconds apart, on the button that
// answers code at item, once the person has read it: it answers that item and not the next;
// then the program's own checks, given the screen and the place clicked; and the program still
// runs, no two presses that changed it closer than the double-click interval.
void checkDoubleClick(const QuestionScreens &program, int item, int code, int gap,
                      const std::function<void(TForm *question, const QPoint &at)> &checks);
// A held Alt+F4 on a screen takes the person back to the start screen and no further; pressed
// again once let go, it closes that screen again.
void checkHeldAltF4(const std::vector<TForm *> &screens, TForm *screen, TForm *start);

// Waits, as a person reads a screen before pressing on it, for the double-click interval.
void readTheScreen();

// The rows of a burst of Enters: 2000 presses 1 ms apart, 200 at 10 ms, 70 at 30 ms.
void enterBurstRows();
// Sends the row's burst of Enters while the machine is busy: the program must not end, a screen
// must still show, and no two presses that changed the program (as the state tells) may be
// closer than the double-click interval.
void checkEnterBurst(const std::function<QString()> &state, const std::vector<TForm *> &screens);

// Every press (key or mouse button) that reaches a widget, with its time and the program's
// state as it arrives: a press changed the program when the state before the next press (or at
// the end) differs from the state before it.
class PressLog : public QObject {
public:
    explicit PressLog(std::function<QString()> state);
    ~PressLog() override;
    PressLog(const PressLog &) = delete;
    PressLog &operator=(const PressLog &) = delete;

    // The presses that changed the program, once the storm is over.
    int Acting();
    // Two presses that both changed the program less than this many milliseconds apart, as a
    // text; empty when there are none.
    QString TooClose(int interval);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press {
        int type;
        quint64 time;
        QString before;
    };
    std::vector<const Press *> ActingPresses();

    std::function<QString()> state_;
    std::vector<Press> presses_;
    QString after_;
};
