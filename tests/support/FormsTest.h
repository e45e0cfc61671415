// SPDX-License-Identifier: MIT
// Test support: an application on the toolkit's offscreen platform at the design density, and
// real input driven into the screens.
#pragma once

#include "forms/Application.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/testing/Widgets.h"

#include <QTest>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Runs a QtTest object in an application whose screens were made by createForms. Unless the
// environment names a platform, the offscreen one is used at 120 ppi (or FORMS_TEST_DPI).
int runFormsTest(int argc, char **argv, QObject &test, const std::function<void()> &createForms);

#define FORMS_TEST_MAIN(TestClass, createForms)                                                    \
    int main(int argc, char **argv) {                                                              \
        TestClass test;                                                                            \
        return runFormsTest(argc, argv, test, createForms);                                        \
    }

// A screen of the program made anew for one test, never shown, in place of the program's own,
// which is hidden meanwhile: the program-wide pointer points at it while the helper lives, and
// at the program's own again after. A test of what a first showing does then runs in any order.
template <class Screen> class FreshScreen {
public:
    explicit FreshScreen(Screen *&programWide)
        : programWide_(programWide), own_(programWide), fresh_(std::make_unique<Screen>()) {
        own_->Hide();
        programWide_ = fresh_.get();
    }
    ~FreshScreen() {
        fresh_->Hide();
        programWide_ = own_;
    }
    FreshScreen(const FreshScreen &) = delete;
    FreshScreen &operator=(const FreshScreen &) = delete;

private:
    Screen *&programWide_;
    Screen *own_;
    std::unique_ptr<Screen> fresh_;
};

// A program text as the toolkit shows it.
inline QString utf8(const AnsiString &text) {
    return QString::fromStdString(text.ToUtf8());
}

// Whether a word-wrapped label shows the whole text: its wrapped lines fit the label's box.
bool wrapsWithin(const TLabel *label, const AnsiString &text);
// Every statement is read whole on each label: wrapped in its width, its lines fit its height.
void checkStatementsFit(std::initializer_list<const TLabel *> labels,
                        std::span<const AnsiString> statements);

// Each answer has its button, from the left in the order of the answers, captioned with the
// answer's text: buttons[i] answers texts[i].
template <class Buttons, class Texts>
void checkAnswerButtons(const Buttons &buttons, const Texts &texts) {
    int left = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QVERIFY(buttons[i] != nullptr);
        QCOMPARE(buttons[i]->Caption(), texts[i]);
        QVERIFY(WidgetOf(buttons[i])->x() > left);
        left = WidgetOf(buttons[i])->x();
    }
}

// The one visible screen among those given, or nullptr when none or several are visible.
TForm *visibleScreen(const std::vector<TForm *> &screens);
// A screen's name for a failure message, names given in the order of the screens, or "none or
// several" for none of them.
QString nameAmong(const TForm *screen, const std::vector<TForm *> &screens,
                  std::span<const char *const> names);

// Shows each screen in turn, alone, on a real display with a window manager: the screens whose
// frame reaches past the display's work area or, once the window manager has framed one of them,
// is not centred on it; each with its frame and the work area.
QStringList screensOffTheDisplay(const std::vector<TForm *> &screens);

// The desktop's double-click interval, in milliseconds.
int doubleClickInterval();
// A key pressed and released on the active window, delivered as the toolkit delivers real keys.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click in the middle of a control.
void click(const TControl *control);
// A left click at a point of a widget, its press this many milliseconds after the last click
// ended; as the second click of a double-click, if asked.
void clickAt(QWidget *widget, QPointF at, int gap, bool secondOfDouble = false);
// A left click at a point of a widget as the display server delivers it: pressed and released
// at these times of its clock; as the second click of a double-click, if asked.
void clickAtTimes(QWidget *widget, QPointF at, quint64 press, quint64 release,
                  bool secondOfDouble = false);
// The second click of a double-click: on a control (of whichever screen the pointer is now
// over, or of the one it was over), this many milliseconds after the last click ended.
void secondClick(const TControl *control, int gap);
// The title-bar close button of a screen.
void closeFromTitleBar(const TForm *screen);
// The control that has the keyboard focus in a screen.
QWidget *focusOf(const TForm *screen);
// The window system's keyboard focus handed to a screen's window, shown or hidden, or taken
// from every window (nullptr), as a window manager hands it: the toolkit makes the window it
// goes to the active one. The offscreen platform keeps its focus on a window it hid.
void moveWindowSystemFocus(const TForm *screen);
