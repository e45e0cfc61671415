// SPDX-License-Identifier: MIT
// What only a real Wayland compositor shows: the client area in device pixels at the output's
// scale, drawn at the device's resolution, under a title bar of the program's own with caption
// and close only, and a screen that stays a fixed dialog whatever state the compositor asks for.
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/program.h"
#include "forms/internal/Scaling.h"
#include "tests/support/FormsTest.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <map>
#include <memory>
#include <utility>

namespace {

// The output's scale, whole or fractional.
qreal scale() {
    return qEnvironmentVariable("EXPECTED_SCALE").toDouble();
}

// The layout's scaling on X11 at the density of the output's scale.
TScaling scaling() {
    return ScalingFor(qRound(96 * scale()));
}

// Anxiety's start screen's client area at the output's scale.
QSize startClientArea() {
    return {scaling().Scale(339), scaling().Scale(255)};
}

// The title bar every window draws above its client area.
int titleBar() {
    return WindowOf(Form1)->height() - startClientArea().height();
}

// The close button sits at the bar's right end; the caption fills the rest.
QPointF closeButton(const TForm *screen) {
    return QPoint(WindowOf(screen)->width() - titleBar() / 2, titleBar() / 2);
}
QPointF caption(const TForm *screen) {
    return QPoint(WindowOf(screen)->width() / 2, titleBar() / 2);
}

// What the compositor does with a shortcut or a state asked for, it does within this time. A
// change that must not happen is looked for once it has passed: there is no event to wait for.
void letTheCompositorAnswer() {
    QTest::qWait(300);
}

constexpr unsigned shiftKey = 0xffe1, altKey = 0xffe9, superKey = 0xffeb, upKey = 0xff52,
                   f4Key = 0xffc1, f10Key = 0xffc7;

class CompositorKeyboard {
public:
    CompositorKeyboard() {
        QDBusInterface desktop(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                               QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                               QStringLiteral("org.gnome.Mutter.RemoteDesktop"));
        const QDBusReply<QDBusObjectPath> session = desktop.call(QStringLiteral("CreateSession"));
        if (!session.isValid())
            return;
        session_ = std::make_unique<QDBusInterface>(
            QStringLiteral("org.gnome.Mutter.RemoteDesktop"), session.value().path(),
            QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"));
        started_ = session_->call(QStringLiteral("Start")).type() != QDBusMessage::ErrorMessage;
        // The session's first key sets up its keyboard and reaches nobody.
        if (started_)
            Chord(shiftKey, shiftKey);
    }
    bool Ready() const { return started_; }
    // A modifier held while a key is pressed, held this long and released, by their X key
    // symbols.
    void Chord(unsigned modifier, unsigned key, int held = 30) {
        for (const auto &[symbol, down] : {std::pair{modifier, true}, std::pair{key, true},
                                           std::pair{key, false}, std::pair{modifier, false}}) {
            session_->call(QStringLiteral("NotifyKeyboardKeysym"), symbol, down);
            QTest::qWait(symbol == key && down ? held : 30);
        }
    }

private:
    std::unique_ptr<QDBusInterface> session_;
    bool started_ = false;
};

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        Application->ShowMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form1)));
    }

    // The compositor is handed a buffer of the output's scale over the surface; the layer's
    // layout fills it at one toolkit pixel a device pixel, its client area below the title bar.
    void clientAreaIsTheDensityOfTheScale() {
        QWindow *window = WindowOf(Form1)->windowHandle();
        // The window's scale: at a fractional one, the screen tells the next whole scale.
        QCOMPARE(window->handle()->devicePixelRatio(), scale());
        QCOMPARE(window->devicePixelRatio(), 1.0);
        const QSize client = startClientArea();
        // In Liberation Sans at 96, 120, 144 and 192 ppi, on every release of the toolkit.
        const std::map<qreal, QSize> designSize{
            {1.0, {254, 191}}, {1.25, {339, 255}}, {1.5, {403, 303}}, {2.0, {530, 398}}};
        QVERIFY(designSize.count(scale()) == 1);
        QCOMPARE(client, designSize.at(scale()));
        // The window is the client area under the title bar, a whole number of the compositor's
        // pixels, so that it is shown pixel for pixel: at a fractional scale a pixel or two
        // larger than the client area.
        const int wider = WindowOf(Form1)->width() - client.width();
        QVERIFY2(wider >= 0 && wider < 2 * scale(), qPrintable(QString::number(wider)));
        QCOMPARE(window->handle()->geometry().size() * scale(), WindowOf(Form1)->size());
        // Every control lies in the client area, none under the title bar.
        const QRect clientArea(QPoint(0, titleBar()), client);
        for (const QWidget *control :
             WindowOf(Form1)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(clientArea.contains(control->geometry()), control->metaObject()->className());
        // The stock image is made at the size shown, not enlarged by the toolkit.
        const auto *begin = static_cast<QPushButton *>(WidgetOf(Form1->bbBegin));
        const QPixmap image = begin->icon().pixmap(begin->iconSize(), window->devicePixelRatio());
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image.height(), scaling().Scale(16));
    }

    // Neither the toolkit's title bar, which has minimise and maximise, nor the compositor's
    // (kwin's has minimise) frames the window: its own bar, the height of a dialog's caption at
    // the density, has the caption and close.
    void theTitleBarIsTheProgramsOwn() {
        QWindow *window = WindowOf(Form1)->windowHandle();
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->frameMargins(), QMargins());
        QVERIFY2(titleBar() >= scaling().Scale(26), qPrintable(QString::number(titleBar())));
    }

    // Close on the bar closes the screen, as the compositor's close does, under the same guard
    // as the screen's buttons: the second click of a double-click on it, landing on the start
    // screen shown in its place, does not end the program. A double-click on the caption, which
    // maximises a window elsewhere, does nothing.
    void theTitleBarClosesAndDoesNothingElse() {
        click(Form1->bbBegin);
        QVERIFY(Form2->Visible());
        clickAt(WindowOf(Form2), caption(Form2), 500);
        clickAt(WindowOf(Form2), caption(Form2), 50, true);
        QVERIFY(Form2->Visible());
        QCOMPARE(WindowOf(Form2)->windowHandle()->windowStates(), Qt::WindowNoState);

        clickAt(WindowOf(Form2), closeButton(Form2), 500);
        QVERIFY(!Form2->Visible());
        QVERIFY(Form1->Visible());
        clickAt(WindowOf(Form1), closeButton(Form1), 50, true);
        QVERIFY(Form1->Visible());
        QVERIFY(!Application->Terminated());
    }

    // GNOME's shortcuts: Alt+F10 and Super+Up maximise nothing, and Alt+F4, held for a second,
    // closes the screen once, as its close does (an instruction screen goes back to the start
    // screen, which stays).
    void theCompositorsShortcutsKeepAFixedDialog() {
        if (qEnvironmentVariable("COMPOSITOR_KEYS") != QLatin1String("mutter"))
            QSKIP("this compositor's keys cannot be pressed from here");
        CompositorKeyboard keyboard;
        QVERIFY(keyboard.Ready());
        if (!Form1->Visible())
            Form1->Show();
        QWidget *start = WindowOf(Form1);
        QTRY_VERIFY(start->isActiveWindow());
        const QSize size = start->size();
        for (const auto &[modifier, key] :
             {std::pair{altKey, f10Key}, std::pair{superKey, upKey}}) {
            keyboard.Chord(modifier, key);
            letTheCompositorAnswer();
            QCOMPARE(start->windowHandle()->windowStates(), Qt::WindowNoState);
            QCOMPARE(start->size(), size);
            QCOMPARE(start->windowHandle()->handle()->geometry().size() * scale(), size);
        }
        click(Form1->bbBegin);
        QTRY_VERIFY(WindowOf(Form2)->isActiveWindow());
        keyboard.Chord(altKey, f4Key, 1000);
        QTRY_VERIFY(!Form2->Visible());
        letTheCompositorAnswer();
        QVERIFY(Form1->Visible());
        QVERIFY(!Application->Terminated());
    }

    // The compositor may honour a state asked for by its shortcuts or by the toolkit; the screen
    // goes back to its one state, seen at its design size. (Asked for by the program itself, a
    // maximised state breaks weston's protocol when the screen was shown again a moment before:
    // the toolkit takes the compositor's maximised size and keeps the fixed one. Nothing in the
    // program asks for it, so the screen here is one not shown before.)
    void aScreenStaysAFixedDialog_data() {
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
        QTest::newRow("minimised") << Qt::WindowMinimized;
    }
    void aScreenStaysAFixedDialog() {
        QFETCH(Qt::WindowState, asked);
        if (!Form3->Visible())
            Form3->Show();
        QWidget *shown = WindowOf(Form3);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QSize size = shown->size();
        shown->windowHandle()->setWindowStates(asked);
        letTheCompositorAnswer();
        QTRY_COMPARE(shown->windowHandle()->windowStates(), Qt::WindowNoState);
        QVERIFY(shown->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->size(), size);
        QCOMPARE(shown->windowHandle()->handle()->geometry().size() * scale(), size);
    }
};

FORMS_TEST_MAIN(TestWayland, CreateForms)
#include "tst_wayland.moc"
