// SPDX-License-Identifier: MIT
// Test support: busy cores, xdotool bursts, and the log of presses that acted.
#include "tests/support/Storm.h"

#include "forms/Application.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/testing/Widgets.h"
#include "tests/support/FormsTest.h"

#include <QApplication>
#include <QInputEvent>
#include <QPoint>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

// Sends real key and mouse input to the program through xdotool and checks how many presses acted
// and how far apart they were. xdotool runs as a separate process while the test keeps handling
// events, and control returns to the test only after input has stopped arriving, as one
// application-wide event filter tells. A PressLog has to exist before the input is sent, since it
// learns the state around a press by watching it arrive. BusyMachine loads the processor for the
// length of a scope, so the scope decides which steps run under load.
BusyMachine::BusyMachine() {
    for (unsigned core = 0; core < std::max(1u, std::thread::hardware_concurrency()); ++core)
        spinners_.emplace_back([this] {
            while (!stop_.load(std::memory_order_relaxed)) {
            }
        });
}

BusyMachine::~BusyMachine() {
    // The flag has to be set before the first join, or that join would never return. The threads
    // must be joined here because destroying a joinable std::thread terminates the process.
    stop_ = true;
    for (std::thread &spinner : spinners_)
        spinner.join();
}

QString runState(const std::vector<TForm *> &screens, int item,
                 std::span<const std::int32_t> answers) {
    QString text;
    for (TForm *screen : screens)
        if (screen->Visible())
            text += utf8(screen->Caption()) + QLatin1Char('|');
    // With the screen "Test" visible at item 3 and answers 1, 2, 0 the text is "Test|3|120", with
    // "|ended" added once the program has terminated. Any change in one part makes two texts
    // differ, which is all that PressLog needs.
    text += QString::number(item) + QLatin1Char('|');
    for (std::int32_t answer : answers)
        text += QString::number(answer);
    return Application->Terminated() ? text + QStringLiteral("|ended") : text;
}

void showEachScreenOnce(const std::vector<TForm *> &screens) {
    for (TForm *screen : screens)
        showOnly(screens, screen);
}

void startOver(const std::vector<TForm *> &screens, TForm *start, std::span<std::int32_t> answers) {
    std::fill(answers.begin(), answers.end(), 0);
    showOnly(screens, start);
    // Waiting out the interval keeps the run's first press from counting as too soon after
    // whatever showed the start screen.
    readTheScreen();
}

void showOnly(const std::vector<TForm *> &screens, TForm *screen) {
    for (TForm *other : screens)
        if (other != screen)
            other->Hide();
    screen->Show();
    // The three waits go from shown, to active, to framed. The frame's top lies above the
    // content's top only once the window manager has added a title bar; a position taken earlier
    // could shift when the frame arrives. A failed wait returns from this function only, so
    // callers that must stop have to ask QTest::currentTestFailed().
    QVERIFY(QTest::qWaitForWindowExposed(WindowOf(screen)));
    QTRY_VERIFY(WindowOf(screen)->isActiveWindow());
    QTRY_VERIFY(WindowOf(screen)->frameGeometry().top() < WindowOf(screen)->geometry().top());
}

QPoint centreOf(const TControl *control) {
    return WidgetOf(control)->mapToGlobal(WidgetOf(control)->rect().center());
}

namespace {

// When the program last received a key or a mouse button, by the test's clock.
class InputArrivals : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread, so
    // input to dialogs counts as well.
    InputArrivals() { qApp->installEventFilter(this); }
    std::chrono::steady_clock::time_point Last() const { return last_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            last_ = std::chrono::steady_clock::now();
            break;
        default:
            break;
        }
        // Returning false lets the event go on to its receiver; the filter only notes the time.
        return false;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

InputArrivals &arrivals() {
    // Created at the first call, which needs the QApplication to exist already, and kept until the
    // process ends.
    static InputArrivals *arrivals = new InputArrivals;
    return *arrivals;
}

// Whether no key or button has arrived for half a second since a moment, or ten seconds passed.
bool quietSince(std::chrono::steady_clock::time_point started) {
    using namespace std::chrono_literals;
    const auto now = std::chrono::steady_clock::now();
    // The quiet time counts from the later of the last input and the given moment. With a start at
    // 0 ms and a last key at 200 ms it is quiet from 700 ms on. Without the max, an old arrival
    // would end the wait before late events had a chance to come in. The ten-second limit ends it
    // even if input never stops.
    return now - std::max(arrivals().Last(), started) >= 500ms || now - started >= 10s;
}

// Takes in events until no key or button has arrived for half a second, or ten seconds pass.
void settleInput() {
    const auto started = std::chrono::steady_clock::now();
    while (!quietSince(started))
        QTest::qWait(20);
}

} // namespace

bool xdotool(const QStringList &arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // The program handles its events while the storm goes on, as it would on its own.
    const bool ended =
        QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000) &&
        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ended) {
        // After a timeout the process is still running, so it is killed and waited for before its
        // QProcess goes out of scope. Settling follows on failure too, so that leftover events do
        // not spill into the next step.
        process.kill();
        process.waitForFinished();
    }
    // xdotool's requests were carried out before it ended, but on a busy machine the events
    // they made can still be on their way in: they are taken in until none has come for a while.
    settleInput();
    return ended;
}

bool enterBurst(int presses, int gap) {
    // enterBurst(3, 10) runs "key --delay 10 Return Return Return". One process sends the whole
    // burst, so the gaps do not include the time it takes to start xdotool.
    QStringList burst = {QStringLiteral("key"), QStringLiteral("--delay"), QString::number(gap)};
    for (int press = 0; press < presses; ++press)
        burst << QStringLiteral("Return");
    return xdotool(burst);
}

bool doubleClick(const QPoint &at, int gap) {
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("--delay"), QString::number(gap), QStringLiteral("1")});
}

bool doubleClickOnABusyMachine(const QPoint &at, int gap) {
    // The load lasts until doubleClick returns, so the events are also taken in while the cores
    // are busy.
    BusyMachine busy;
    return doubleClick(at, gap);
}

bool xdotoolThen(const QStringList &arguments, const std::function<bool()> &act) {
    // Installs the arrival filter before xdotool can send anything; otherwise it would first be
    // created in the timer's check, after input had already come in.
    arrivals();
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    std::optional<std::chrono::steady_clock::time_point> ended;
    bool done = false;
    // A timer does the checking because it also fires inside a nested event loop, such as a modal
    // dialog's. The qWaitFor below cannot get on while such a loop runs, so the act has to be
    // started from here and has to end that loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The end is recorded once, at the first tick that finds the process gone, and the quiet
        // time is measured from it.
        if (!ended && process.state() == QProcess::NotRunning)
            ended = std::chrono::steady_clock::now();
        if (!ended || !quietSince(*ended))
            return;
        // The act may wait itself, as the timer goes on firing.
        poll.stop();
        if (act())
            done = true;
        else
            poll.start();
    });
    poll.start(20);
    // The two minutes cover xdotool, the settling and all tries of the act together.
    if (!QTest::qWaitFor([&] { return done; }, 120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void gestureRows() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("answered");
    // Each gesture of a table, which answers one statement, on a quiet machine, then on a busy
    // one.
    const auto addOnQuietAndBusy = [](const auto &gestures) {
        // The outer loop is the machine's state, so a table's quiet rows come first and its busy
        // rows after them. The suffix keeps the row names apart.
        for (const bool busy : {false, true})
            for (const auto &[name, steps] : gestures)
                QTest::addRow("%s%s", name, busy ? ", busy" : "")
                    << QString::fromLatin1(steps) << busy << 1;
    };
    const char *const held[][2] = {
        {"Space held across an Enter, 30 ms then 50 ms",
         "keydown space sleep 0.03 key Return sleep 0.05 keyup space"},
        {"Space held across an Enter, 200 ms overlap",
         "keydown space sleep 0.1 key Return sleep 0.1 keyup space"},
        {"the mouse button held across an Enter",
         "mousemove X Y mousedown 1 sleep 0.03 key Return sleep 0.05 mouseup 1"},
        {"the mouse button held across an Enter, moved on the button before its release",
         "mousemove X Y mousedown 1 sleep 0.03 key Return sleep 0.05 mousemove_relative 2 2 "
         "sleep 0.05 mouseup 1"},
        {"the mouse button held across an Enter, dragged off the button and back",
         "mousemove X Y mousedown 1 sleep 0.03 key Return sleep 0.05 mousemove_relative 0 300 "
         "sleep 0.05 mousemove X Y sleep 0.05 mouseup 1"},
        {"Space held 1 s across an Enter, repeating",
         "keydown space sleep 0.03 key Return sleep 1 keyup space"},
    };
    addOnQuietAndBusy(held);
    // A slow double-click: the second click comes sooner than the double-click interval after
    // the first one's release, which showed the next statement. The taps are a press and its
    // release at once, as a touchpad's tap-to-click makes them (xdotool's click pauses 0.1 s
    // after the release: "click 1 sleep 0.3 click 1" makes taps 0.4 s apart).
    const char *const slow[][2] = {
        {"a tap, another 0.30 s later",
         "mousemove X Y mousedown 1 mouseup 1 sleep 0.3 mousedown 1 mouseup 1"},
        {"a tap, another 0.35 s later",
         "mousemove X Y mousedown 1 mouseup 1 sleep 0.35 mousedown 1 mouseup 1"},
        {"a click held 0.25 s, another 0.15 s after its release",
         "mousemove X Y mousedown 1 sleep 0.25 mouseup 1 sleep 0.15 click 1"},
        {"a click held 0.1 s, another 0.3 s after its release",
         "mousemove X Y mousedown 1 sleep 0.1 mouseup 1 sleep 0.3 click 1"},
        {"a click held 0.2 s, another 0.2 s after its release",
         "mousemove X Y mousedown 1 sleep 0.2 mouseup 1 sleep 0.2 click 1"},
    };
    addOnQuietAndBusy(slow);
    QTest::newRow("a triple click, 30 ms apart")
        << QStringLiteral("mousemove X Y click --repeat 3 --delay 30 1") << false << 1;
    QTest::newRow("a press dragged off the button and released there")
        << QStringLiteral("mousemove X Y mousedown 1 sleep 0.05 mousemove_relative 0 300 "
                          "sleep 0.05 mouseup 1")
        << false << 0;
    // Clicks the person meant: each press comes at least the interval after the last release.
    QTest::newRow("a tap, another 0.5 s later")
        << QStringLiteral("mousemove X Y mousedown 1 mouseup 1 sleep 0.5 mousedown 1 mouseup 1")
        << false << 2;
    // Each click adds 150 ms held and 450 ms released, so the presses start 600 ms apart while the
    // gap after a release is 450 ms.
    QString rhythm = QStringLiteral("mousemove X Y");
    for (int click = 0; click < 6; ++click)
        rhythm += QStringLiteral(" mousedown 1 sleep 0.15 mouseup 1 sleep 0.45");
    QTest::newRow("six clicks held 150 ms, each 450 ms after the last release")
        << rhythm << false << 6;
}

bool gesture(const QPoint &at) {
    QFETCH(QString, steps);
    QFETCH(bool, busy);
    QStringList arguments = steps.split(QLatin1Char(' '));
    // The replacement works on whole words after the split, so only a word that is exactly X or Y
    // changes, each time it occurs. That lets a row move the pointer back to the button later in
    // the gesture.
    std::replace(arguments.begin(), arguments.end(), QStringLiteral("X"), QString::number(at.x()));
    std::replace(arguments.begin(), arguments.end(), QStringLiteral("Y"), QString::number(at.y()));
    // The optional starts the spinning threads only for a busy row and keeps them until xdotool
    // has returned with its events taken in.
    std::optional<BusyMachine> machine;
    if (busy)
        machine.emplace();
    return xdotool(arguments);
}

void checkGesture(const QuestionScreens &program) {
    QFETCH(int, answered);
    TForm *question = program.ShowItem(5);
    if (QTest::currentTestFailed())
        return;
    const TButton *first = program.AnswerButton(1);
    WidgetOf(first)->setFocus();
    readTheScreen();
    QVERIFY(gesture(centreOf(first)));
    // Item n is held in Answers[n - 1]. For 2 answered statements, Answers[4] and Answers[5] must
    // be 1, Answers[6] still 0, and the item on screen 7. For 0 the loop is skipped and Answers[4]
    // itself must be 0. The row with six clicks reads Answers[10], so the program needs at least
    // eleven items.
    for (int item = 5; item < 5 + answered; ++item)
        QCOMPARE(program.Answers[item - 1], 1);
    QCOMPARE(program.Answers[4 + answered], 0);
    QCOMPARE(program.Item(), 5 + answered);
    QCOMPARE(visibleScreen(program.Screens), question);
}

void checkDoubleClick(const QuestionScreens &program, int item, int code, int gap,
                      const std::function<void(TForm *question, const QPoint &at)> &checks) {
    TForm *question = program.ShowItem(item);
    if (QTest::currentTestFailed())
        return;
    readTheScreen();
    const QPoint at = centreOf(program.AnswerButton(code));
    // The log starts after the screen has been shown and read, so only the presses from here on
    // are in it. It stays installed while the caller's checks run, so presses made there are
    // judged by the interval as well.
    PressLog log([&program] { return runState(program.Screens, program.Item(), program.Answers); });
    QVERIFY(doubleClickOnABusyMachine(at, gap));
    QCOMPARE(program.Answers[item - 1], code);
    // The last item has no next answer to look at.
    if (item < static_cast<int>(program.Answers.size()))
        QCOMPARE(program.Answers[item], 0);
    checks(question, at);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!Application->Terminated());
    const QString tooClose = log.TooClose(doubleClickInterval());
    QVERIFY2(tooClose.isEmpty(), qPrintable(tooClose));
}

void checkHeldAltF4(const std::vector<TForm *> &screens, TForm *screen, TForm *start) {
    // Held for over a second, then pressed once.
    for (const QStringList &keys :
         {QStringList{QStringLiteral("keydown"), QStringLiteral("alt+F4"), QStringLiteral("sleep"),
                      QStringLiteral("1.2"), QStringLiteral("keyup"), QStringLiteral("alt+F4")},
          QStringList{QStringLiteral("key"), QStringLiteral("alt+F4")}}) {
        // A passing first round leaves the start screen visible, so the tested screen has to be
        // shown again for the single press.
        showOnly(screens, screen);
        readTheScreen();
        QVERIFY(xdotool(keys));
        QVERIFY(!Application->Terminated());
        QCOMPARE(visibleScreen(screens), start);
    }
}

void enterBurstRows() {
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("presses");
    QTest::newRow("2000 presses 1 ms apart") << 1 << 2000;
    QTest::newRow("200 presses 10 ms apart") << 10 << 200;
    QTest::newRow("70 presses 30 ms apart") << 30 << 70;
}

void checkEnterBurst(const std::function<QString()> &state, const std::vector<TForm *> &screens) {
    QFETCH(int, gap);
    QFETCH(int, presses);
    PressLog log(state);
    {
        // The inner block stops the load before the results are judged, while the log outside it
        // stays alive.
        BusyMachine busy;
        QVERIFY(enterBurst(presses, gap));
    }
    QVERIFY2(!Application->Terminated(), qPrintable(state()));
    QVERIFY(visibleScreen(screens) != nullptr);
    // With fewer than two acting presses there would be no pair to compare, and the interval check
    // below would pass without having tested anything.
    QVERIFY2(log.Acting() >= 2, qPrintable(state()));
    const QString tooClose = log.TooClose(doubleClickInterval());
    QVERIFY2(tooClose.isEmpty(), qPrintable(tooClose));
}

void readTheScreen() {
    QTest::qWait(doubleClickInterval());
}

PressLog::PressLog(std::function<QString()> state) : state_(std::move(state)) {
    qApp->installEventFilter(this);
}

PressLog::~PressLog() {
    qApp->removeEventFilter(this);
}

bool PressLog::eventFilter(QObject *watched, QEvent *event) {
    // Qt also delivers input to window objects that are not widgets; those are passed over so that
    // a press is logged where a widget receives it.
    if (!watched->isWidgetType() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress))
        return false;
    // A press that passes on to the parent widgets is seen once for each.
    const quint64 time = static_cast<QInputEvent *>(event)->timestamp();
    // The first sighting is the one to keep, because by the time a parent sees the press the
    // program's state may already have changed.
    if (!presses_.empty() && presses_.back().type == event->type() && presses_.back().time == time)
        return false;
    // An application filter runs before the receiver handles the event, so this is the state from
    // before the press had any effect.
    presses_.push_back({event->type(), time, state_()});
    return false;
}

std::vector<const PressLog::Press *> PressLog::ActingPresses() {
    after_ = state_();
    std::vector<const Press *> acting;
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        // A press is judged by the state recorded at the next one, and the last press by the state
        // now. With states A, A, B before three presses and B at the end, only the second acted.
        // The returned pointers lead into presses_, so they hold only until another press is
        // logged.
        const QString &next = i + 1 < presses_.size() ? presses_[i + 1].before : after_;
        if (next != presses_[i].before)
            acting.push_back(&presses_[i]);
    }
    return acting;
}

int PressLog::Acting() {
    return static_cast<int>(ActingPresses().size());
}

QString PressLog::TooClose(int interval) {
    const std::vector<const Press *> acting = ActingPresses();
    for (std::size_t i = 1; i < acting.size(); ++i) {
        // Subtracting as unsigned 32-bit numbers keeps the gap right when the millisecond clock
        // wraps: from 4294967290 to 4 gives 10. A gap of exactly the interval is accepted.
        const auto since =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(acting[i]->time) -
                                      static_cast<std::uint32_t>(acting[i - 1]->time));
        if (since < interval)
            return QStringLiteral("of %1 presses, one %2 ms after another both acted: from \"%3\" "
                                  "to \"%4\"")
                .arg(presses_.size())
                .arg(since)
                .arg(acting[i - 1]->before, acting[i]->before);
    }
    return {};
}
