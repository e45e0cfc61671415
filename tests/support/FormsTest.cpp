// SPDX-License-Identifier: MIT
// Test support: the offscreen application and input helpers.
#include "tests/support/FormsTest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// Sets up the application the tests run in, finds and names its screens, feeds them synthetic
// keys, clicks and focus changes, and measures how texts and windows fit. The platform variable
// has to be written before the application object is constructed, since Qt picks its platform
// there, and the screens are made only after that, as widgets need an application. The relative
// clicks share the test library's own mouse clock: clickAt derives its press time from it and
// moves it on, so clicks made either way stay in order.
int runFormsTest(int argc, char **argv, QObject &test, const std::function<void()> &createForms) {
    QTemporaryDir configDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // The value goes into the JSON unquoted, so it must be a plain number; an empty variable
        // counts as unset and gives 120.
        const QByteArray dpi = qEnvironmentVariableIsEmpty("FORMS_TEST_DPI")
                                   ? QByteArray("120")
                                   : qgetenv("FORMS_TEST_DPI");
        const QString config = configDir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return EXIT_FAILURE;
        file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1600,
                       "height": 1200, "logicalDpi": )" +
                   dpi + R"(, "logicalBaseDpi": 96, "dpr": 1}]})");
        // Closing flushes the buffered text, so the platform finds the whole file when the
        // application starts.
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    TApplication application(argc, argv);
    createForms();
    return QTest::qExec(&test, argc, argv);
}

TForm *visibleScreen(const std::vector<TForm *> &screens) {
    TForm *visible = nullptr;
    for (TForm *screen : screens) {
        if (!screen->Visible())
            continue;
        // A second visible screen makes the answer ambiguous, so the search ends with nullptr, the
        // same result as for none.
        if (visible != nullptr)
            return nullptr;
        visible = screen;
    }
    return visible;
}

QString nameAmong(const TForm *screen, const std::vector<TForm *> &screens,
                  std::span<const char *const> names) {
    // Stops at the shorter of the two lists, so a screen without a name gets the fallback text.
    for (std::size_t i = 0; i < screens.size() && i < names.size(); ++i)
        if (screens[i] == screen)
            return QString::fromLatin1(names[i]);
    return QStringLiteral("none or several");
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The desktop hands the keyboard to a newly shown screen a moment after it appears.
    const auto visibleWindowActive = [] {
        return QApplication::activeWindow() != nullptr && QApplication::activeWindow()->isVisible();
    };
    // QFAIL records the failure and returns from this function only; the calling test runs on
    // unless it checks for the failure.
    if (!QTest::qWaitFor(visibleWindowActive))
        QFAIL("no visible screen has the keyboard");
    // A window can be active with no control focused; the key then goes to the window itself.
    QWidget *target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

void click(const TControl *control) {
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton, Qt::NoModifier,
                      WidgetOf(control)->rect().center());
}

int doubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void clickAtTimes(QWidget *widget, QPointF at, quint64 press, quint64 release,
                  bool secondOfDouble) {
    // The second click of a double-click is press, double-click, release, with the first two at
    // the same time; a plain click leaves out the middle event.
    std::vector<std::pair<QEvent::Type, quint64>> events{{QEvent::MouseButtonPress, press}};
    if (secondOfDouble)
        events.emplace_back(QEvent::MouseButtonDblClick, press);
    events.emplace_back(QEvent::MouseButtonRelease, release);
    for (const auto &[type, time] : events) {
        // The button state is the one after the event, so a release reports no button still held.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        event.setTimestamp(time);
        // Marks the event as coming from the window system; notify then delivers it at once,
        // before the next one is built.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(widget, &event);
    }
}

void clickAt(QWidget *widget, QPointF at, int gap, bool secondOfDouble) {
    // The toolkit's test clicks end at the time they leave minus the double-click interval
    // they add to keep their clicks apart.
    const int lastRelease = QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval;
    // With an interval of 500 and a clock at 1500, the last release was at 1000; a gap of 100
    // presses at 1100, releases at 1101 and leaves the clock at 1601.
    const int press = lastRelease + gap;
    const auto pressed = static_cast<quint64>(press);
    clickAtTimes(widget, at, pressed, pressed + 1, secondOfDouble);
    // The maximum keeps the clock from running backwards when the gap is negative.
    QTest::lastMouseTimestamp =
        std::max(QTest::lastMouseTimestamp, press + 1 + QTest::mouseDoubleClickInterval);
}

void secondClick(const TControl *control, int gap) {
    QWidget *widget = WidgetOf(control);
    clickAt(widget, QRectF(widget->rect()).center(), gap, true);
}

void closeFromTitleBar(const TForm *screen) {
    WindowOf(screen)->close();
}

QWidget *focusOf(const TForm *screen) {
    return WindowOf(screen)->focusWidget();
}

void moveWindowSystemFocus(const TForm *screen) {
    // A window that has no native handle yet also gives nullptr here, which takes the focus from
    // every window.
    QWindow *window = screen == nullptr ? nullptr : WindowOf(screen)->windowHandle();
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QWindowSystemInterface::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
#else
    QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
#endif
    // Delivers the queued change now, so the caller sees the new active window on return.
    QWindowSystemInterface::flushWindowSystemEvents();
}

bool wrapsWithin(const TLabel *label, const AnsiString &text) {
    const QWidget *widget = WidgetOf(label);
    // The text is wrapped at the label's width in a box ten times its height, so extra lines show
    // up as height. In a label 40 high, three lines of 18 need 54 and fail; a single word wider
    // than the label fails on width.
    const QRect needed = widget->fontMetrics().boundingRect(
        QRect(0, 0, widget->width(), 10 * widget->height()),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, utf8(text));
    return needed.height() <= widget->height() && needed.width() <= widget->width();
}

void checkStatementsFit(std::initializer_list<const TLabel *> labels,
                        std::span<const AnsiString> statements) {
    // The first statement that does not fit ends the check, so later ones are not reported.
    for (const TLabel *label : labels)
        for (const AnsiString &statement : statements)
            QVERIFY2(wrapsWithin(label, statement), qPrintable(utf8(statement)));
}

QStringList screensOffTheDisplay(const std::vector<TForm *> &screens) {
    QStringList off;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    bool frameKnown = false;
    for (TForm *screen : screens) {
        screen->Show();
        QWidget *window = WindowOf(screen);
        if (!QTest::qWaitForWindowExposed(window)) {
            off << utf8(screen->Caption()) + QStringLiteral(" never appeared");
            continue;
        }
        // The frame is there once the window manager has put the window in it.
        [[maybe_unused]] const bool framed = QTest::qWaitFor(
            [window] { return window->frameGeometry() != window->geometry(); }, 5000);
        const QRect frame = window->frameGeometry();
        // How much further the frame lies from the work area's top than from its bottom, and from
        // its left than from its right: 0 or 1 when centred. Until a screen has been framed, the
        // frame's size is taken as the layout's allowance for it, at least the frame's own: such
        // a screen lies higher and further left, never lower or further right.
        const int lowBy = (frame.top() - area.top()) - (area.bottom() - frame.bottom());
        const int rightBy = (frame.left() - area.left()) - (area.right() - frame.right());
        // An odd amount of spare room cannot be halved: a frame 801 high in an area of 1000 leaves
        // 199, split 99 and 100, which gives 1 or -1. Both count as centred once a frame is known.
        const bool centred =
            lowBy <= 1 && rightBy <= 1 && (!frameKnown || (lowBy >= -1 && rightBy >= -1));
        if (!area.contains(frame) || !centred)
            off << QStringLiteral("%1: frame %2x%3 at %4,%5 in a work area %6x%7 at %8,%9")
                       .arg(utf8(screen->Caption()))
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(area.width())
                       .arg(area.height())
                       .arg(area.x())
                       .arg(area.y());
        // Updated only after the judgement, so the first screen to be framed is itself still
        // judged by the looser rule.
        frameKnown = frameKnown || framed;
        screen->Hide();
    }
    return off;
}
