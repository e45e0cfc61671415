// SPDX-License-Identifier: MIT
// Storms of input on a real display with a window manager, on a machine kept busy: a burst of
// Enters and double-clicks answer no statement the person did not see and never end the run.
#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/global.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/program.h"
#include "anxiety/res.h"
#include "tests/support/AnxietyScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Storm.h"

namespace {

QString state() {
    return runState(screens(), CurrentItem, Answers);
}

TForm *showItem(int item) {
    TQuestionForm *question = item <= PartLength ? static_cast<TQuestionForm *>(Form4) : Form5;
    CurrentItem = item;
    showOnly(screens(), question);
    return question;
}

QuestionScreens questions() {
    return {.Screens = screens(),
            .Answers = Answers,
            .Item = [] { return CurrentItem; },
            .ShowItem = showItem,
            .AnswerButton = answerButton};
}

} // namespace

class TestInput : public QObject {
    Q_OBJECT

private slots:
    // Each screen's first showing, where the window manager places it, before the storms.
    void initTestCase() { showEachScreenOnce(screens()); }

    void init() { startOver(screens(), Form1, Answers); }

    // Depression and the inventory ended in most such runs: "Выход" had the focus on a start
    // screen that came back, and the answers went to statements never seen.
    void aBurstOfEntersPressesOnlyWhatWasSeen_data() { enterBurstRows(); }
    void aBurstOfEntersPressesOnlyWhatWasSeen() { checkEnterBurst(state, screens()); }

    // The second click of a double-click went to the part-one screen just hidden, which took
    // it for item 21; or to the next statement on the same screen.
    void aDoubleClickAnswersOnlyTheStatementSeen_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("next");
        for (int gap : {1, 10, 30}) {
            QTest::addRow("item 5, %d ms apart", gap) << 5 << gap << "questions one";
            QTest::addRow("item 20, the last of part one, %d ms apart", gap)
                << 20 << gap << "part two";
            QTest::addRow("item 40, the last of part two, %d ms apart", gap)
                << 40 << gap << "result";
        }
    }
    void aDoubleClickAnswersOnlyTheStatementSeen() {
        QFETCH(int, item);
        QFETCH(int, gap);
        QFETCH(QString, next);
        checkDoubleClick(questions(), item, 1, gap, [&](TForm *question, const QPoint &) {
            QCOMPARE(CurrentItem, item + 1);
            TForm *expected = next == QLatin1String("part two") ? static_cast<TForm *>(Form3)
                              : next == QLatin1String("result") ? static_cast<TForm *>(Form6)
                                                                : question;
            QCOMPARE(visibleScreen(screens()), expected);
        });
    }

    // Space's release, or the mouse button's, completed a click of the same button after the
    // Enter pressed while it was down had answered: the next statement, shown for 50 ms, was
    // answered too. A slow double-click answered two statements: the guard counted from the
    // first click's press, not from its release, which showed the next statement.
    void aGestureAnswersOneStatement_data() { gestureRows(); }
    void aGestureAnswersOneStatement() { checkGesture(questions()); }

    // The first Alt+F4 took the run back to the start screen, and its repeats closed that too.
    void aHeldAltF4EndsOnlyTheRun() { checkHeldAltF4(screens(), Form4, Form1); }
};

FORMS_TEST_MAIN(TestInput, CreateForms)
#include "tst_input.moc"
