// SPDX-License-Identifier: MIT
// Presses the person could not have meant: for a hidden screen, auto-repeated, or sooner than
// the double-click interval after a change; and the focus a hidden screen keeps.
#include "tests/forms/screens.h"
#include "tests/support/FormsTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

// Input as the display server delivers it: each event with its own time of the press.
void keyAt(QWidget *target, Qt::Key key, quint64 time, bool autoRepeat = false) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    }
}

// A click in the middle of a widget pressed at a time and released so many milliseconds later.
void clickAt(QWidget *target, quint64 time, int held = 0) {
    clickAtTimes(target, QRectF(target->rect()).center(), time, time + held);
}

// The display server's clock, well past the synthetic clicks' times of the other tests.
quint64 now = 1'000'000;

} // namespace

class TestInput : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SecondScreen->Hide();
        MainScreen->Show();
        QTRY_VERIFY(WindowOf(MainScreen)->isActiveWindow());
        WidgetOf(MainScreen->bbOk)->setFocus();
        // Each case starts long after the last change.
        now += 10 * static_cast<quint64>(doubleClickInterval());
    }

    // The start screen came back with "Выход" focused: the window manager activated it after it
    // was hidden, and the toolkit moved the focus on from the control it found invisible.
    void aHiddenScreenActivatedKeepsItsFocus() {
        SecondScreen->Show();
        QTRY_VERIFY(WindowOf(SecondScreen)->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), WidgetOf(SecondScreen->bbOk));
        SecondScreen->Hide();
        // The window manager's focus leaves the hidden screen and comes back to it late.
        moveWindowSystemFocus(nullptr);
        moveWindowSystemFocus(SecondScreen);
        MainScreen->Show();
        QTRY_VERIFY(WindowOf(MainScreen)->isActiveWindow());
        SecondScreen->Show();
        QTRY_VERIFY(WindowOf(SecondScreen)->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), WidgetOf(SecondScreen->bbOk));
    }

    void inputForAHiddenScreenDoesNothing_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("a click") << "click";
        QTest::newRow("the window manager's close") << "close";
        QTest::newRow("a release of a button pressed while it was visible") << "release";
    }
    void inputForAHiddenScreenDoesNothing() {
        QFETCH(QString, input);
        SecondScreen->Show();
        QWidget *button = WidgetOf(SecondScreen->bOther);
        if (input == QLatin1String("release"))
            QTest::mousePress(button, Qt::LeftButton);
        SecondScreen->Hide();
        const int presses = SecondScreen->OtherPresses;
        const int closes = SecondScreen->Closes;
        if (input == QLatin1String("click")) {
            click(SecondScreen->bOther);
        } else if (input == QLatin1String("release")) {
            QTest::mouseRelease(button, Qt::LeftButton);
        } else {
            QCloseEvent close;
            QApplication::sendEvent(WindowOf(SecondScreen), &close);
        }
        QCOMPARE(SecondScreen->OtherPresses, presses);
        QCOMPARE(SecondScreen->Closes, closes);
        QVERIFY(!SecondScreen->Visible());
        QVERIFY(MainScreen->Visible());
        QVERIFY(!Application->Terminated());
    }

    // A held key repeats: its repeats are not presses.
    void anAutoRepeatedKeyPressesNoButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void anAutoRepeatedKeyPressesNoButton() {
        QFETCH(int, key);
        QWidget *button = WidgetOf(MainScreen->bOther);
        button->setFocus();
        const int presses = MainScreen->OtherPresses;
        keyAt(button, Qt::Key(key), now, true);
        QCOMPARE(MainScreen->OtherPresses, presses);
        keyAt(button, Qt::Key(key), now += doubleClickInterval());
        QCOMPARE(MainScreen->OtherPresses, presses + 1);
    }

    // The second half of a double-click, a bounce, or a burst that waited in the queue: each
    // was meant for what was on the screen before the first click changed it. The interval
    // counts from that click's release, when the change appeared, however long it was held.
    void aPressTooSoonAfterAChangeDoesNothing_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("acts");
        const int doubleClick = doubleClickInterval();
        for (const char *second : {"click", "Enter", "space bar"}) {
            QTest::addRow("%s 1 ms later", second) << second << 0 << 1 << false;
            QTest::addRow("%s 30 ms later", second) << second << 0 << 30 << false;
            QTest::addRow("%s just inside the interval", second)
                << second << 0 << doubleClick - 1 << false;
            QTest::addRow("%s pressed before, handled after", second) << second << 0 << -5 << false;
            QTest::addRow("%s at the interval", second) << second << 0 << doubleClick << true;
            QTest::addRow("%s 150 ms after a click held 250 ms", second)
                << second << 250 << 150 << false;
            QTest::addRow("%s just inside the interval after a click held 300 ms", second)
                << second << 300 << doubleClick - 1 << false;
            QTest::addRow("%s the interval after a click held 300 ms was released", second)
                << second << 300 << doubleClick << true;
        }
    }
    void aPressTooSoonAfterAChangeDoesNothing() {
        QFETCH(QString, second);
        QFETCH(int, held);
        QFETCH(int, gap);
        QFETCH(bool, acts);
        // A click on one screen changes the statement; the next press lands on another button.
        clickAt(WidgetOf(MainScreen->bbOk), now, held);
        const int presses = MainScreen->OtherPresses;
        QWidget *other = WidgetOf(MainScreen->bOther);
        const quint64 at = static_cast<quint64>(static_cast<qint64>(now) + held + gap);
        if (second == QLatin1String("click")) {
            clickAt(other, at);
        } else {
            other->setFocus();
            keyAt(other, second == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space, at);
        }
        QCOMPARE(MainScreen->OtherPresses, presses + (acts ? 1 : 0));
        // A dropped click does not even move the focus.
        if (!acts && second == QLatin1String("click"))
            QCOMPARE(QApplication::focusWidget(), WidgetOf(MainScreen->bbOk));
    }

    // A screen that appears starts the interval as a press does.
    void aPressTooSoonAfterAScreenAppearedDoesNothing() {
        clickAt(WidgetOf(MainScreen->mEditable), now);
        SecondScreen->Show();
        QTRY_VERIFY(WindowOf(SecondScreen)->isActiveWindow());
        const int presses = SecondScreen->OkPresses;
        keyAt(QApplication::focusWidget(), Qt::Key_Return, now + 10);
        QCOMPARE(SecondScreen->OkPresses, presses);
        keyAt(QApplication::focusWidget(), Qt::Key_Return, now + doubleClickInterval());
        QCOMPARE(SecondScreen->OkPresses, presses + 1);
    }
};

FORMS_TEST_MAIN(TestInput, CreateTestScreens)
#include "tst_input.moc"
