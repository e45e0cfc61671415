// SPDX-License-Identifier: MIT
// Storms of input on a real display with a window manager, on a machine kept busy: a burst of
// Enters and double-clicks answer no statement the person did not see, skip no result, and
// never end the run.
#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/program.h"
#include "depression/res.h"
#include "tests/support/CupsSpooler.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/PrintTest.h"
#include "tests/support/Storm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>

#include <chrono>
#include <optional>

namespace {

QString state() {
    return runState(screens(), Form2->ItemNo(), Answers);
}

TForm *showItem(int item) {
    showOnly(screens(), Form2);
    while (Form2->ItemNo() < item)
        Form2->Button4->Click();
    Answers.fill(0);
    return Form2;
}

QuestionScreens questions() {
    return {.Screens = screens(),
            .Answers = Answers,
            .Item = [] { return Form2->ItemNo(); },
            .ShowItem = showItem,
            .AnswerButton = answerButton};
}

// An act for xdotoolThen on the modal window that must be open: it notes what it is (the print
// dialog, or the error box's text) and closes it; should none open within 20 seconds, it notes
// nothing.
std::function<bool()> closeModalWindow(QString *open) {
    std::optional<std::chrono::steady_clock::time_point> deadline;
    return [=]() mutable {
        if (!deadline)
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return std::chrono::steady_clock::now() > *deadline;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            *open = box->text();
        else if (qobject_cast<QPrintDialog *>(modal) != nullptr)
            *open = QStringLiteral("print dialog");
        modal->close();
        return true;
    };
}

// The rows of a second or held Enter on "Печать", on a busy machine or not.
void printGestureRows() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("busy");
    for (const bool busy : {false, true}) {
        const char *load = busy ? ", busy" : "";
        for (int gap : {50, 350})
            QTest::addRow("Enter twice %d ms apart%s", gap, load)
                << QStringLiteral("key --delay %1 Return Return").arg(gap) << busy;
        QTest::addRow("Enter held 0.8 s%s", load)
            << QStringLiteral("keydown Return sleep 0.8 keyup Return") << busy;
    }
}

// The row's Enters on "Печать": the print dialog, or with the spooler down the error box, is
// still open once they are all in, and nothing was printed.
void checkPrintGesture(bool spooler) {
    QFETCH(QString, steps);
    QFETCH(bool, busy);
    if (!spooler)
        Spooler->Stop();
    const auto before = Spooler->Jobs("test").size();
    showOnly(screens(), Form4);
    WidgetOf(Form4->bPrint)->setFocus();
    readTheScreen();
    QString open;
    {
        std::optional<BusyMachine> machine;
        if (busy)
            machine.emplace();
        QVERIFY(xdotoolThen(steps.split(QLatin1Char(' ')), closeModalWindow(&open)));
    }
    if (!spooler)
        Spooler->Start();
    QCOMPARE(open, spooler ? QStringLiteral("print dialog")
                           : QStringLiteral("Нет связи с диспетчером печати."));
    QCOMPARE(Spooler->Jobs("test").size(), before);
    QCOMPARE(visibleScreen(screens()), static_cast<TForm *>(Form4));
}

} // namespace

class TestInput : public QObject {
    Q_OBJECT

private slots:
    // Each screen's first showing, where the window manager places it, before the storms.
    void initTestCase() {
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QVERIFY2(addTestQueues(*Spooler), Spooler->Error().c_str());
        showEachScreenOnce(screens());
    }

    void init() { startOver(screens(), Form1, Answers); }

    // The program ended in 7 of 8 such runs: "Выход" had the focus on a start screen that came
    // back, and the answers went to statements never seen.
    void aBurstOfEntersPressesOnlyWhatWasSeen_data() { enterBurstRows(); }
    void aBurstOfEntersPressesOnlyWhatWasSeen() { checkEnterBurst(state, screens()); }

    // The second click of a double-click answered the next statement unseen; on the last one
    // it pressed "Oк" or "Ключ" of the result screen that appeared under the pointer, and the
    // person never saw the score.
    void aDoubleClickAnswersOnlyTheStatementSeen_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("gap");
        for (int gap : {1, 10, 30}) {
            QTest::addRow("item 5, %d ms apart", gap) << 5 << 1 << gap;
            QTest::addRow("item 20 under \"Oк\", %d ms apart", gap) << 20 << 2 << gap;
            QTest::addRow("item 20 under \"Ключ\", %d ms apart", gap) << 20 << 3 << gap;
        }
    }
    void aDoubleClickAnswersOnlyTheStatementSeen() {
        QFETCH(int, item);
        QFETCH(int, code);
        QFETCH(int, gap);
        checkDoubleClick(questions(), item, code, gap, [&](TForm *, const QPoint &at) {
            if (item < ItemCount)
                QCOMPARE(Form2->ItemNo(), item + 1);
            QCOMPARE(visibleScreen(screens()),
                     item < ItemCount ? static_cast<TForm *>(Form2) : Form3);
            if (item == ItemCount) {
                // The result screen appeared with that button under the pointer.
                const TButton *under = code == 2 ? Form3->bbOk : Form3->bbKey;
                QTRY_VERIFY(WidgetOf(under)->rect().contains(WidgetOf(under)->mapFromGlobal(at)));
            }
        });
    }

    // Space's release, or the mouse button's, completed a click of the same button after the
    // Enter pressed while it was down had answered: the next statement, shown for 50 ms, was
    // answered too. A slow double-click answered two statements: the guard counted from the
    // first click's press, not from its release, which showed the next statement.
    void aGestureAnswersOneStatement_data() { gestureRows(); }
    void aGestureAnswersOneStatement() { checkGesture(questions()); }

    // The first Alt+F4 took the run back to the start screen, and its repeats closed that too.
    void aHeldAltF4EndsOnlyTheRun() { checkHeldAltF4(screens(), Form2, Form1); }

    // A second Enter on "Печать" 50 or 350 ms after the first, or the key's repeat, pressed
    // the print dialog's OK: the key went to the default printer before the person could choose
    // or cancel. With the spooler down, the error box was closed as it appeared.
    void aSecondOrHeldEnterOnPrintActsInNoDialog_data() { printGestureRows(); }
    void aSecondOrHeldEnterOnPrintActsInNoDialog() { checkPrintGesture(true); }
    void aSecondOrHeldEnterOnPrintClosesNoErrorBox_data() { printGestureRows(); }
    void aSecondOrHeldEnterOnPrintClosesNoErrorBox() { checkPrintGesture(false); }
};

SPOOLER_TEST_MAIN(TestInput, CreateForms)
#include "tst_input.moc"
