// What only a real Wayland compositor shows: the client area in device pixels at the output's
// scale, drawn at the device's resolution, and a screen that stays a fixed dialog whatever
// state the compositor or the toolkit's own title bar asks for.
#include "anxiety/main.h"
#include "anxiety/program.h"
#include "tests/support/FormsTest.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        Application->ShowMainForm();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form1)));
    }

    // The compositor is handed a buffer of the output's scale over the surface; the layer's
    // layout fills it at one toolkit pixel a device pixel.
    void clientAreaIsTheDensityOfTheScale() {
        const int scale = qEnvironmentVariableIntValue("EXPECTED_SCALE");
        QWindow *window = WindowOf(Form1)->windowHandle();
        QCOMPARE(window->screen()->handle()->devicePixelRatio(), qreal(scale));
        QCOMPARE(window->devicePixelRatio(), 1.0);
        const TScaling scaling = ScalingFor(96 * scale);
        const QSize device(scaling.Scale(339), scaling.Scale(255));
        QCOMPARE(WindowOf(Form1)->size(), device);
        QCOMPARE(window->handle()->geometry().size() * scale, device);
        if (scale == 2)
            QCOMPARE(device, QSize(530, 398));
        // The stock image is made at the size shown, not enlarged by the toolkit.
        const auto *begin = static_cast<QPushButton *>(WidgetOf(Form1->bbBegin));
        const QPixmap image = begin->icon().pixmap(begin->iconSize(), window->devicePixelRatio());
        QCOMPARE(image.devicePixelRatio(), 1.0);
        QCOMPARE(image.height(), scaling.Scale(16));
    }

    // The title bar the toolkit draws here offers maximise and minimise, and a compositor may
    // honour them; the screen goes back to its one state, seen at its design size.
    void aScreenStaysAFixedDialog_data() {
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
        QTest::newRow("minimised") << Qt::WindowMinimized;
    }
    void aScreenStaysAFixedDialog() {
        QFETCH(Qt::WindowState, asked);
        QWidget *shown = WindowOf(Form1);
        const QSize size = shown->size();
        shown->windowHandle()->setWindowStates(asked);
        QTest::qWait(300);
        QTRY_COMPARE(shown->windowHandle()->windowStates(), Qt::WindowNoState);
        QVERIFY(shown->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->size(), size);
        QCOMPARE(shown->windowHandle()->handle()->geometry().size() *
                     qEnvironmentVariableIntValue("EXPECTED_SCALE"),
                 size);
    }
};

FORMS_TEST_MAIN(TestWayland, CreateForms)
#include "tst_wayland.moc"
