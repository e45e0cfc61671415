// SPDX-License-Identifier: MIT
// What only a real display shows: the client area at the display's density, the frame the
// window manager draws, its close button, and where screens appear.
#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/program.h"
#include "anxiety/res.h"
#include "forms/internal/Scaling.h"
#include "tests/support/AnxietyScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Process.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <map>

namespace {

// As a person would: a screen takes no press sooner than the double-click interval after it
// appeared, so the key comes once that much time has passed.
void xdotoolKey(const QString &keys) {
    QTest::qWait(doubleClickInterval());
    outputOf(QStringLiteral("xdotool"),
             {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

QString windowId(const TForm *screen) {
    return QString::number(WindowOf(screen)->winId());
}

int xwininfoValue(const TForm *screen, const QString &field) {
    const QString info =
        outputOf(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId(screen)});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(field)).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Application->ShowMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form1)));
    }

    // Each test starts on the start screen alone.
    void init() {
        for (TForm *screen : std::initializer_list<TForm *>{Form2, Form3, Form4, Form5, Form6})
            screen->Hide();
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form1)));
    }

    void clientAreaFollowsTheDensity() {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        QCOMPARE(dpi, qEnvironmentVariableIntValue("EXPECTED_DPI"));
        const TScaling scaling = ScalingFor(dpi);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        QTRY_COMPARE(xwininfoValue(Form1, QStringLiteral("Width")), scaling.Scale(339));
        QCOMPARE(xwininfoValue(Form1, QStringLiteral("Height")), scaling.Scale(255));
        // In Liberation Sans, as the tests' machines have it, and on every release of the toolkit
        // (Qt 6.8 measures its lines a pixel shorter at 21 px than Qt 6.4).
        const std::map<int, QSize> startScreen{
            {96, {254, 191}}, {120, {339, 255}}, {192, {530, 398}}};
        if (const auto expected = startScreen.find(dpi); expected != startScreen.end()) {
            QCOMPARE(xwininfoValue(Form1, QStringLiteral("Width")), expected->second.width());
            QCOMPARE(xwininfoValue(Form1, QStringLiteral("Height")), expected->second.height());
        }
    }

    void theFrameCannotBeResized() {
        const QString actions =
            outputOf(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(Form1),
                                               QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(actions));
        QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(actions));
        QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")), qPrintable(actions));
        const QString wmClass =
            outputOf(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), windowId(Form1), QStringLiteral("WM_CLASS")});
        QVERIFY2(wmClass.contains(QLatin1String("\"tst_anxiety_display\"")), qPrintable(wmClass));
    }

    // The window manager's close (its title-bar button, Alt+F4) performs Close.
    void theWindowManagersCloseReturnsToTheStart() {
        QTRY_VERIFY(WindowOf(Form1)->isActiveWindow());
        xdotoolKey(QStringLiteral("Return"));
        QTRY_VERIFY(WindowOf(Form2)->isActiveWindow());
        xdotoolKey(QStringLiteral("alt+F4"));
        QTRY_VERIFY(Form1->Visible());
        QVERIFY(!Form2->Visible());
        QVERIFY(!Application->Terminated());
    }

    // On a part-one screen never shown before, made for this test.
    void firstShowingIsCentredAndAMovedScreenStaysWhereItWasPut() {
        const FreshScreen<TForm2> partOne(Form2);
        QTRY_VERIFY(WindowOf(Form1)->isActiveWindow());
        xdotoolKey(QStringLiteral("Return"));
        // The key arrives after xdotool ends; the window is made as the screen is first shown.
        QTRY_VERIFY(Form2->Visible());
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form2)));
        const QRect display = QGuiApplication::primaryScreen()->geometry();
        QTRY_VERIFY(qAbs(WindowOf(Form2)->frameGeometry().center().x() - display.center().x()) <=
                    4);
        outputOf(QStringLiteral("xdotool"),
                 {QStringLiteral("windowmove"), QStringLiteral("--sync"), windowId(Form2),
                  QStringLiteral("40"), QStringLiteral("50")});
        QTRY_COMPARE(WindowOf(Form2)->frameGeometry().topLeft(), QPoint(40, 50));
        Form2->Hide();
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form2)));
        QTRY_COMPARE(WindowOf(Form2)->frameGeometry().topLeft(), QPoint(40, 50));
    }

    // At 192 ppi on 1024x768 the statement screens, 1050 px wide at that density, reached past
    // the display's edge: the screens are laid out at the largest density at which all fit.
    void everyScreenLiesOnTheDisplay() {
        Form1->Hide();
        const QStringList off = screensOffTheDisplay(screens());
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    }
};

FORMS_TEST_MAIN(TestDisplay, CreateForms)
#include "tst_display.moc"
