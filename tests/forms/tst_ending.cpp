// SPDX-License-Identifier: MIT
// How the program ends: closing the main screen, or an end from outside. Each case runs in a
// process of its own, since the program ends in it.
#include "tests/forms/screens.h"
#include "tests/support/FormsTest.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

class TestEnding : public QObject {
    Q_OBJECT

private slots:
    void closingTheMainScreenEndsTheProgram() {
        bool queuedEventHandled = false;
        QTimer::singleShot(0, [] {
            SecondScreen->Show();
            MainScreen->Close();
        });
        QTimer::singleShot(0, [&queuedEventHandled] { queuedEventHandled = true; });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(Application->Terminated());
        QVERIFY(queuedEventHandled);
        QCOMPARE(MainScreen->Closes, 1);
        QCOMPARE(SecondScreen->Closes, 0);
        QVERIFY(!MainScreen->Visible());
        QVERIFY(!SecondScreen->Visible());
    }

    // A session logout or a kill: the main screen closes, whatever screen is showing, and no
    // handler runs.
    void anEndFromOutsideRunsNoHandler_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void anEndFromOutsideRunsNoHandler() {
        QFETCH(int, signal);
        QTimer::singleShot(0, [signal] {
            MainScreen->Hide();
            SecondScreen->Show();
            std::raise(signal);
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(MainScreen->Closes, 0);
        QCOMPARE(SecondScreen->Closes, 0);
        QVERIFY(!MainScreen->Visible());
        QVERIFY(!SecondScreen->Visible());
    }

    // The desktop's quit for the application as a whole reaches it as the toolkit's quit event.
    void theDesktopsQuitRunsNoHandler() {
        QTimer::singleShot(0, [] {
            SecondScreen->Show();
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(Application->Terminated());
        QCOMPARE(MainScreen->Closes, 0);
        QCOMPARE(SecondScreen->Closes, 0);
        QVERIFY(!SecondScreen->Visible());
    }
};

FORMS_TEST_MAIN(TestEnding, CreateTestScreens)
#include "tst_ending.moc"
