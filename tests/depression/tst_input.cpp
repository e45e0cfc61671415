// Storms of input on a real display with a window manager, on a machine kept busy: a burst of
// Enters and double-clicks answer no statement the person did not see, skip no result, and
// never end the run.
#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/program.h"
#include "depression/res.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Storm.h"

#include <QStyleHints>

namespace {

std::vector<TForm *> screens() {
    return {Form1, Form2, Form3, Form4};
}

// What a press can change: the screens shown, the item, the answers, the program's end.
QString state() {
    QString text;
    for (TForm *screen : screens())
        if (screen->Visible())
            text += utf8(screen->Caption()) + QLatin1Char('|');
    text += QString::number(Form2->ItemNo()) + QLatin1Char('|');
    for (int answer : Answers)
        text += QString::number(answer);
    return Application->Terminated() ? text + QStringLiteral("|ended") : text;
}

TButton *answerButton(int code) {
    TButton *buttons[] = {Form2->Button1, Form2->Button2, Form2->Button3, Form2->Button4};
    return buttons[code - 1];
}

} // namespace

class TestInput : public QObject {
    Q_OBJECT

private slots:
    // Each screen's first showing, where the window manager places it, before the storms.
    void initTestCase() {
        for (TForm *screen : screens())
            showOnly(screens(), screen);
    }

    void init() {
        Answers.fill(0);
        showOnly(screens(), Form1);
        readTheScreen();
    }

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
        showOnly(screens(), Form2);
        while (Form2->ItemNo() < item)
            Form2->Button4->Click();
        Answers.fill(0);
        readTheScreen();
        const QPoint at = centreOf(answerButton(code));
        PressLog log(state);
        {
            BusyMachine busy;
            QVERIFY(doubleClick(at, gap));
        }
        QCOMPARE(Answers[item - 1], code);
        if (item < ItemCount) {
            QCOMPARE(Answers[item], 0);
            QCOMPARE(Form2->ItemNo(), item + 1);
        }
        QCOMPARE(visibleScreen(screens()), item < ItemCount ? static_cast<TForm *>(Form2) : Form3);
        if (item == ItemCount) {
            // The result screen appeared with that button under the pointer.
            const TButton *under = code == 2 ? Form3->bbOk : Form3->bbKey;
            QTRY_VERIFY(WidgetOf(under)->rect().contains(WidgetOf(under)->mapFromGlobal(at)));
        }
        QVERIFY(!Application->Terminated());
        const QString tooClose = log.TooClose(doubleClickInterval());
        QVERIFY2(tooClose.isEmpty(), qPrintable(tooClose));
    }
};

FORMS_TEST_MAIN(TestInput, CreateForms)
#include "tst_input.moc"
