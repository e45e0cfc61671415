// SPDX-License-Identifier: MIT
// A seeded random walk of user events through the scale, checked against a model of the screen
// flow and the answers after every event, and that the result and key screens show the scale's
// own scoring of them; the key's print is cancelled.
#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/program.h"
#include "depression/res.h"
#include "tests/support/CupsSpooler.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/PrintTest.h"
#include "tests/support/Walk.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>

#include <array>
#include <cstdio>

namespace {

// In the order of screens() and screenNames.
enum Screen { Start, Question, Result, Key, ScreenCount };

// What the program should be doing: the visible screen, the item counter, where the result
// screen leads, the answers, and the focused control of each screen (an index into its stops).
struct Model {
    Screen Visible = Start;
    int Item = 1;
    bool BackToStart = true;
    TAnswers Answers{};
    std::array<int, ScreenCount> Focus{};
    int Score = 0;
    QString Level;

    void Show(Screen screen) {
        if (screen == Question)
            Item = 1;
        if (screen == Result) {
            BackToStart = true;
            const TScaleRun run = scored(Answers);
            Score = run.TotalScore;
            Level = utf8(run.LevelText);
        }
        Visible = screen;
    }

    void Close() {
        switch (Visible) {
        case Question:
            Show(Item <= ItemCount ? Start : Result);
            break;
        case Result:
            Show(BackToStart ? Start : Key);
            break;
        default:
            Show(Start);
        }
    }

    // The button with this tab-stop index on the visible screen is pressed.
    void Press(int stop) {
        switch (Visible) {
        case Start:
            Show(Question); // "Выход" is never taken here
            break;
        case Question:
            Answers[static_cast<std::size_t>(Item - 1)] = stop + 1;
            if (++Item > ItemCount)
                Close();
            break;
        case Result:
            BackToStart = stop == 0;
            Close();
            break;
        default:
            if (stop == 0)
                Close(); // "Печать" is cancelled and the list takes no press: both change nothing
        }
    }

    // The key screen's third stop is its list of rows, where Enter presses nothing.
    static int StopCount(Screen screen) {
        return screen == Question ? AnswerCount : screen == Key ? 3 : 2;
    }
    // The tab stops a click picks from: on the key screen "Ok" alone ("Печать" has a kind of
    // event of its own, and its dialog would keep a second click waiting).
    static int Buttons(Screen screen) { return screen == Key ? 1 : StopCount(screen); }

    void Tab(int step) { Focus[Visible] = tabbed(Focus[Visible], step, StopCount(Visible)); }

    // The key screen's answer column: item 6 on the row of its second line.
    QString AnswerColumn() const {
        QString column;
        for (int item = 1; item <= ItemCount; ++item) {
            const QString answer = QString::number(Answers[static_cast<std::size_t>(item - 1)]);
            column += item == 6 ? QLatin1Char('\r') + answer + QLatin1Char('\r')
                                : answer + QLatin1Char('\r');
        }
        return column;
    }
};

TForm *formOf(Screen screen) {
    return screens()[screen];
}

const TControl *stopOf(Screen screen, int stop) {
    switch (screen) {
    case Start:
        return stop == 0 ? static_cast<const TControl *>(Form1->bbBegin) : Form1->bbEnd;
    case Question:
        return Form2->AnswerButtons()[stop];
    case Result:
        return stop == 0 ? static_cast<const TControl *>(Form3->bbOk) : Form3->bbKey;
    default: {
        const TControl *stops[] = {Form4->bOk, Form4->bPrint, Form4->ltext};
        return stops[stop];
    }
    }
}

// Where the program and the model part, or an empty text.
QString mismatch(const Model &model) {
    TForm *expected = formOf(model.Visible);
    if (QString screen = screenMismatch(screens(), model.Visible, screenNames.data());
        !screen.isEmpty())
        return screen;
    if (Form2->ItemNo() != model.Item)
        return differs("the item number", Form2->ItemNo(), model.Item);
    if (QString answers = answersMismatch(Answers, model.Answers); !answers.isEmpty())
        return answers;
    const QString captions[ScreenCount] = {
        QString::fromUtf8("Шкала Депрессии"),
        QString::fromUtf8("Шкала Депрессии : Пункт № %1").arg(model.Item),
        QString::fromUtf8("Шкала Депрессии - результат"),
        QString::fromUtf8("Шкала Депрессии - подробнее")};
    if (WindowOf(expected)->windowTitle() != captions[model.Visible])
        return differs("the caption", WindowOf(expected)->windowTitle(), captions[model.Visible]);
    if (model.Visible == Question) {
        const QString statement = static_cast<QLabel *>(WidgetOf(Form2->lQuetions))->text();
        const QString item = utf8(ItemTexts[static_cast<std::size_t>(model.Item - 1)]);
        if (statement != item)
            return differs("the statement", statement, item);
    }
    const QWidget *focus = WidgetOf(stopOf(model.Visible, model.Focus[model.Visible]));
    if (QApplication::focusWidget() != focus)
        return QStringLiteral("the focus is not on tab stop %1").arg(model.Focus[model.Visible]);
    if (model.Visible == Result) {
        const QString shown = static_cast<QLabel *>(WidgetOf(Form3->Label1))->text();
        const QString score = QString::fromUtf8("Уровень Депрессии : %1").arg(model.Score);
        if (shown != score)
            return differs("the result", shown, score);
    }
    if (model.Visible == Key) {
        const QString column = utf8(Form4->lres->Caption());
        if (column != model.AnswerColumn())
            return differs("the answer column", column, model.AnswerColumn());
        const QString list = utf8(Form4->ltext->Caption());
        const QString tail =
            QString::fromUtf8("\r\rУровень Депрессии : %1\r%2").arg(model.Score).arg(model.Level);
        if (!list.endsWith(tail) || !list.startsWith(QStringLiteral("  1. ")))
            return differs("the key", list, tail);
    }
    return {};
}

} // namespace

class TestWalk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        Spooler->AddQueue("walk");
        Spooler->SetDefault("walk");
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
    }

    void randomWalk() {
        // The program starts with the start screen shown.
        Form1->Show();
        Walk walk;
        Model model;
        model.Answers = Answers;
        model.Item = Form2->ItemNo();
        std::array<long, ScreenCount> visits{};
        long prints = 0;
        QString failure;
        QVERIFY2(walk.Agree([&] { return mismatch(model); }, &failure), qPrintable(failure));

        while (walk.Done() < walk.Events()) {
            const Screen screen = model.Visible;
            const bool question = screen == Question;
            // Events: 0 click a button, 1 Enter, 2 Tab, 3 Shift+Tab, 4 Escape, 5 title-bar
            // close, 6 print and cancel, 7 double-click a button, 8 a close request to a hidden
            // screen. Answers are frequent so that runs reach the result.
            const int kind = walk.PickWeighted({question ? 40 : 6, question ? 8 : 4, 2, 2, 1, 1,
                                                screen == Key ? 1 : 0, question ? 6 : 2, 1});
            const QString where = QLatin1String(screenNames[screen]) + QStringLiteral(": ");
            int stop = model.Focus[screen];
            if (kind == 0 || kind == 7)
                stop = screen == Start ? 0 : walk.Pick(Model::Buttons(screen));
            if (kind == 1 && screen == Start && stop == 1)
                continue; // Enter on "Выход" ends the program: only as the last event
            if (kind == 5 && screen == Start)
                continue; // so does closing the start screen
            // Pressing "Печать", by mouse or by Enter, opens the print dialog; it is cancelled.
            const bool print = kind == 6 || (kind == 1 && screen == Key && stop == 1);
            if (print) {
                ++prints;
                whenPrintDialogOpens([](QPrintDialog *dialog) { dialog->reject(); });
            }
            if (kind == 0 || kind == 6) {
                if (kind == 6)
                    stop = 1;
                walk.ClickButton(where, model, stop, stopOf);
            } else if (kind == 1) {
                walk.PressEnter(where);
                model.Press(stop);
            } else if (kind == 2 || kind == 3) {
                model.Tab(walk.PressTab(where, kind == 2));
            } else if (kind == 4) {
                walk.PressEscape(where);
            } else if (kind == 7) {
                walk.DoubleClickButton(where, model, stop, stopOf, screenNames.data());
            } else if (kind == 8) {
                walk.CloseHiddenScreen(where, screen, screens(), screenNames.data());
            } else {
                walk.Note(where + QStringLiteral("title-bar close"));
                closeFromTitleBar(formOf(screen));
                model.Close();
            }
            // The offscreen platform has no window manager to hand the keyboard back to the
            // key screen once the print dialog is gone; the test does what the desktop would.
            if (print && QApplication::activeWindow() == nullptr)
                WindowOf(Form4)->activateWindow();
            QVERIFY2(walk.Agree([&] { return mismatch(model); }, &failure), qPrintable(failure));
            if (print && !Spooler->Jobs("walk").empty())
                QFAIL(qPrintable(
                    walk.Report(QStringLiteral("a cancelled print reached the spooler"))));
            if (model.Visible != screen)
                ++visits[model.Visible];
        }

        // Leaving from the start screen ends the program; it is the walk's last event.
        if (model.Visible == Start)
            walk.LeaveByExit(Form1->bbEnd);
        // To the error stream: the test log stops after its first 2000 warnings.
        std::fprintf(
            stderr, "%ld events with WALK_SEED=%llu; %ld results, %ld keys, %ld prints cancelled\n",
            walk.Done(), static_cast<unsigned long long>(walk.Seed()), visits[Result], visits[Key],
            prints);
    }
};

SPOOLER_TEST_MAIN(TestWalk, CreateForms)

#include "tst_walk.moc"
