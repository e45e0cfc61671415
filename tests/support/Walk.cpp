// SPDX-License-Identifier: MIT
// Test support: the random walk's seed, choices, event log and agreement check.
#include "tests/support/Walk.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "tests/support/FormsTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <cstdio>

namespace {

// Supplies the parts of a random walk that drives a program and its model side by side: repeatable
// choices, the events themselves, a short log, and the comparison after each event. Every choice
// draws from one generator state, so the same seed gives the same events only while the draws are
// made in the same order and number. An event is noted before it is driven, so a report's last
// line names the event that led to the mismatch.
constexpr std::size_t kLogLength = 50;

std::uint64_t environmentNumber(const char *name, std::uint64_t fallback) {
    bool ok = false;
    // An unset variable reads as an empty text, which does not convert, so it gives the fallback
    // just as a text that is no number does.
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

// state_ is initialised from seed_, which works because the class declares seed_ first. seed_ then
// stays unchanged for the reports.
Walk::Walk(long defaultEvents)
    : seed_(environmentNumber("WALK_SEED", 20240601)), state_(seed_),
      events_(static_cast<long>(
          environmentNumber("WALK_EVENTS", static_cast<std::uint64_t>(defaultEvents)))) {}

// splitmix64: the same sequence from the same seed with every compiler and library.
std::uint64_t Walk::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Walk::Pick(int count) {
    // Avoids a division by zero, and draws nothing, so the sequence does not move on.
    if (count <= 0)
        return 0;
    return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

int Walk::PickWeighted(const std::vector<int> &weights) {
    int total = 0;
    for (int weight : weights)
        total += weight;
    // With weights 5, 0, 3 the total is 8; a draw of 6 fails against 5, becomes 1, fails against
    // 0, and is below 3, giving index 2. A weight of 0 is thus passed over. When all weights are 0
    // the loop finds nothing and the last index is returned, or -1 for an empty list.
    int chosen = Pick(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (chosen < weights[i])
            return static_cast<int>(i);
        chosen -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

void Walk::Note(const QString &event) {
    ++done_;
    last_.push_back(QStringLiteral("%1: %2").arg(done_).arg(event));
    if (last_.size() > kLogLength)
        last_.pop_front();
}

void Walk::PressEnter(const QString &where) {
    const bool keypad = Pick(4) == 0;
    Note(where + (keypad ? QStringLiteral("keypad Enter") : QStringLiteral("Enter")));
    pressKey(keypad ? Qt::Key_Enter : Qt::Key_Return);
}

int Walk::PressTab(const QString &where, bool forward) {
    Note(where + (forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab")));
    pressKey(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    return forward ? 1 : -1;
}

void Walk::PressEscape(const QString &where) {
    Note(where + QStringLiteral("Escape"));
    pressKey(Qt::Key_Escape);
}

void Walk::CloseHiddenScreen(const QString &where, int visible, const std::vector<TForm *> &screens,
                             const char *const names[]) {
    const int count = static_cast<int>(screens.size());
    // Starts one past the visible screen and wraps round. With 4 screens and number 2 visible, the
    // draws 0, 1, 2 give 3, 0, 1, so the visible one is not picked. This needs at least two
    // screens.
    const int hidden = (visible + 1 + Pick(count - 1)) % count;
    Note(where +
         QStringLiteral("close request to the hidden %1 screen").arg(QLatin1String(names[hidden])));
    closeFromTitleBar(screens[static_cast<std::size_t>(hidden)]);
}

int Walk::DoubleClickGap() {
    static const int gaps[] = {1, 10, 30, 398};
    return gaps[Pick(4)];
}

void Walk::SecondClick(const QString &where, int first, int gap, int second, const char *screen,
                       const TControl *control) {
    Note(where + QStringLiteral("double-click button %1, %2 ms apart, the second on button %3 of "
                                "the %4 screen")
                     .arg(first)
                     .arg(gap)
                     .arg(second)
                     .arg(QLatin1String(screen)));
    secondClick(control, gap);
}

void Walk::LeaveByExit(const TControl *exit) {
    Note(QStringLiteral("start: click \"Выход\""));
    click(exit);
    QVERIFY2(Application->Terminated(), qPrintable(Report("the program goes on")));
}

bool Walk::Agree(const std::function<QString()> &mismatch, QString *failure) {
    // Most events settle at once; a newly shown screen may take a moment to get the keyboard.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        if (mismatch().isEmpty())
            return true;
    }
    // The slower wait of up to three seconds is reached only when three quick rounds did not
    // settle it. On failure the mismatch is asked for once more, so the report describes the state
    // after the wait.
    if (QTest::qWaitFor([&] { return mismatch().isEmpty(); }, 3000))
        return true;
    *failure = Report(mismatch());
    return false;
}

// The whole report goes to the error stream too: the test log cuts long messages short.
QString Walk::Report(const QString &what) const {
    QString report =
        QStringLiteral("%1\nafter event %2 of the walk with WALK_SEED=%3; the last events:\n")
            .arg(what)
            .arg(done_)
            .arg(seed_);
    for (const QString &event : last_)
        report += event + QLatin1Char('\n');
    std::fputs(qPrintable(report), stderr);
    return QStringLiteral("%1 (after event %2 of the walk with WALK_SEED=%3)")
        .arg(what)
        .arg(done_)
        .arg(seed_);
}

QString screenMismatch(const std::vector<TForm *> &screens, int expected,
                       const char *const names[]) {
    TForm *screen = screens[static_cast<std::size_t>(expected)];
    const char *name = names[expected];
    // The keyboard is checked last because it can lag behind a screen's showing; Agree calls this
    // repeatedly and lets such a passing mismatch clear.
    if (visibleScreen(screens) != screen)
        return QStringLiteral("the visible screen is not the %1 screen").arg(QLatin1String(name));
    if (Application->Terminated())
        return QStringLiteral("the program has ended");
    if (QApplication::activeWindow() != WindowOf(screen))
        return QStringLiteral("the %1 screen does not have the keyboard").arg(QLatin1String(name));
    return {};
}
