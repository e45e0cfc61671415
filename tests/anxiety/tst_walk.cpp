// SPDX-License-Identifier: MIT
// A seeded random walk of user events through the inventory, checked against a model of the
// screen flow, the answers and the scoring after every event.
#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/global.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/program.h"
#include "anxiety/res.h"
#include "tests/support/AnxietyScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Walk.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <array>
#include <cstdio>

namespace {

// In the order of screens() and screenNames.
enum Screen { Start, PartOne, PartTwo, QuestionsOne, QuestionsTwo, Result, ScreenCount };

// The scoring rule is the inventory's own, tested on its own; the walk checks that the result
// screen shows what it gives for the answers the walk pressed.
QString levelOf(int score) {
    return utf8(LevelTextFor(score));
}

// What the program should be doing: the visible screen, the item counter, the answers, the
// focused control of each screen (an index into its tab stops), the two instruction memos.
// An instruction screen comes up with its designed text and the focus on OK every time.
struct Model {
    Screen Visible = Start;
    int Item = 1;
    TAnswers Answers{};
    std::array<int, ScreenCount> Focus{};
    std::array<QString, 2> Memo;
    std::array<QString, 2> Designed;
    std::array<int, 2> Cursor{};
    int StateScore = 0;
    int TraitScore = 0;

    static int StopCount(Screen screen) {
        switch (screen) {
        case Start:
            return 2;
        case PartOne:
        case PartTwo:
            return 3; // OK, "Отмена", the memo
        case QuestionsOne:
        case QuestionsTwo:
            return AnswerCount;
        default:
            return 1;
        }
    }

    // The tab stops a click picks from: the buttons, not the memo.
    static int Buttons(Screen screen) {
        return screen == PartOne || screen == PartTwo ? 2 : StopCount(screen);
    }

    void Show(Screen screen) {
        if (screen == Start)
            Item = 1;
        if (screen == Result) {
            StateScore = ScaleScore(StateScale, Answers);
            TraitScore = ScaleScore(TraitScale, Answers);
        }
        if (screen == PartOne || screen == PartTwo) {
            const std::size_t memo = screen == PartOne ? 0 : 1;
            Memo[memo] = Designed[memo];
            Cursor[memo] = 0;
            Focus[screen] = 0;
        }
        Visible = screen;
    }

    void Close() {
        switch (Visible) {
        case QuestionsOne:
            Show(Item <= PartLength ? Start : PartTwo);
            break;
        case QuestionsTwo:
            Show(Item <= ItemCount ? Start : Result);
            break;
        default:
            Show(Start);
        }
    }

    void Answer(int code) {
        Answers[static_cast<std::size_t>(Item - 1)] = code;
        ++Item;
        if (Visible == QuestionsOne && Item > PartLength)
            Close();
        else if (Visible == QuestionsTwo && Item > ItemCount)
            Close();
    }

    // The button with this tab-stop index on the visible screen is pressed.
    void Press(int stop) {
        switch (Visible) {
        case Start:
            Show(PartOne); // "Выход" is never taken here
            break;
        case PartOne:
        case PartTwo:
            if (stop == 0)
                Show(Visible == PartOne ? QuestionsOne : QuestionsTwo);
            else
                Close();
            break;
        case QuestionsOne:
        case QuestionsTwo:
            Answer(stop + 1);
            break;
        default:
            Close();
        }
    }

    bool FocusOnMemo() const {
        return (Visible == PartOne || Visible == PartTwo) && Focus[Visible] == 2;
    }

    void Enter() {
        if (FocusOnMemo()) {
            const std::size_t memo = Visible == PartOne ? 0 : 1;
            Memo[memo].insert(Cursor[memo], QLatin1Char('\n'));
            ++Cursor[memo];
        } else {
            Press(Focus[Visible]);
        }
    }

    void Tab(int step) { Focus[Visible] = tabbed(Focus[Visible], step, StopCount(Visible)); }

    void Type(const QString &text) {
        const std::size_t memo = Visible == PartOne ? 0 : 1;
        Focus[Visible] = 2;
        Memo[memo] += text;
        Cursor[memo] = static_cast<int>(Memo[memo].size());
    }
};

TForm *formOf(Screen screen) {
    return screens()[screen];
}

TInstructionForm *instructions(Screen screen) {
    return screen == PartOne ? static_cast<TInstructionForm *>(Form2) : Form3;
}

const TControl *stopOf(Screen screen, int stop) {
    switch (screen) {
    case Start:
        return stop == 0 ? static_cast<const TControl *>(Form1->bbBegin) : Form1->bbEnd;
    case PartOne:
    case PartTwo: {
        TInstructionForm *form = instructions(screen);
        const TControl *stops[] = {form->bbOk, form->bbCancel, form->Memo1};
        return stops[stop];
    }
    case QuestionsOne:
    case QuestionsTwo:
        return static_cast<TQuestionForm *>(formOf(screen))->AnswerButtons()[stop];
    default:
        return Form6->bbOk;
    }
}

const TMemo *memoOf(std::size_t memo) {
    return instructions(memo == 0 ? PartOne : PartTwo)->Memo1;
}

// A memo's text as the layer gives it, shown or not.
QString textOf(std::size_t memo) {
    return utf8(memoOf(memo)->Text());
}

QString shown(const TLabel *label) {
    return static_cast<QLabel *>(WidgetOf(label))->text();
}

// Where the program and the model part, or an empty text.
QString mismatch(const Model &model) {
    TForm *expected = formOf(model.Visible);
    if (QString screen = screenMismatch(screens(), model.Visible, screenNames.data());
        !screen.isEmpty())
        return screen;
    if (CurrentItem != model.Item)
        return differs("CurrentItem", CurrentItem, model.Item);
    if (QString answers = answersMismatch(Answers, model.Answers); !answers.isEmpty())
        return answers;
    const QString prefix = QString::fromUtf8("Тест Спилбергера-Ханина");
    QString caption = prefix;
    if (model.Visible == PartOne || model.Visible == PartTwo)
        caption += QLatin1Char(' ');
    else if (model.Visible == QuestionsOne || model.Visible == QuestionsTwo)
        caption += QString::fromUtf8(" : Пункт № %1").arg(model.Item);
    else if (model.Visible == Result)
        caption += QString::fromUtf8(" - результат");
    if (WindowOf(expected)->windowTitle() != caption)
        return differs("the caption", WindowOf(expected)->windowTitle(), caption);
    if (model.Visible == QuestionsOne || model.Visible == QuestionsTwo) {
        const QString statement = shown(static_cast<TQuestionForm *>(expected)->lQuetions);
        const QString item = utf8(ItemTexts[static_cast<std::size_t>(model.Item - 1)]);
        if (statement != item)
            return differs("the statement", statement, item);
    }
    const QWidget *focus = WidgetOf(stopOf(model.Visible, model.Focus[model.Visible]));
    if (QApplication::focusWidget() != focus)
        return QStringLiteral("the focus is on %1, not on %2")
            .arg(QApplication::focusWidget()
                     ? QApplication::focusWidget()->metaObject()->className()
                     : "nothing",
                 focus->metaObject()->className());
    for (std::size_t memo = 0; memo < 2; ++memo)
        if (textOf(memo) != model.Memo[memo])
            return differs(memo == 0 ? "the part-one memo" : "the part-two memo", textOf(memo),
                           model.Memo[memo]);
    if (model.Visible == Result) {
        const QString scores[][2] = {
            {shown(Form6->lrt), QString::number(model.StateScore)},
            {shown(Form6->Label3), levelOf(model.StateScore)},
            {shown(Form6->llt), QString::number(model.TraitScore)},
            {shown(Form6->Label6), levelOf(model.TraitScore)},
        };
        for (const auto &score : scores)
            if (score[0] != score[1])
                return differs("a result label", score[0], score[1]);
    }
    return {};
}

const QString kLetters = QString::fromUtf8("abcxyzабвгдеж 1.");

} // namespace

class TestWalk : public QObject {
    Q_OBJECT

private slots:
    void randomWalk() {
        // The program starts with the start screen shown.
        Form1->Show();
        Walk walk;
        Model model;
        model.Answers = Answers;
        for (std::size_t memo = 0; memo < 2; ++memo) {
            model.Memo[memo] = model.Designed[memo] = textOf(memo);
            model.Cursor[memo] =
                static_cast<QPlainTextEdit *>(WidgetOf(memoOf(memo)))->textCursor().position();
        }
        std::array<long, ScreenCount> visits{};
        QString failure;
        QVERIFY2(walk.Agree([&] { return mismatch(model); }, &failure), qPrintable(failure));

        while (walk.Done() < walk.Events()) {
            const Screen screen = model.Visible;
            TForm *form = formOf(screen);
            const bool question = screen == QuestionsOne || screen == QuestionsTwo;
            const bool memo = screen == PartOne || screen == PartTwo;
            // Events: 0 click a button, 1 Enter, 2 Tab, 3 Shift+Tab, 4 Escape, 5 title-bar
            // close, 6 typing into the memo, 7 double-click a button, 8 a close request to a
            // hidden screen. Answers are frequent so that runs reach the result.
            const int kind = walk.PickWeighted({question ? 40 : 6, question ? 8 : 4, 2, 2, 1, 1,
                                                memo ? 2 : 0, question ? 6 : 2, 1});
            const QString where = QLatin1String(screenNames[screen]) + QStringLiteral(": ");
            if (kind == 0) {
                int stop = walk.Pick(Model::Buttons(screen));
                if (screen == Start)
                    stop = 0; // "Выход" ends the program: only as the last event
                walk.ClickButton(where, model, stop, stopOf);
            } else if (kind == 1) {
                if (screen == Start && model.Focus[Start] == 1)
                    continue; // Enter on "Выход"
                walk.PressEnter(where);
                model.Enter();
            } else if (kind == 2 || kind == 3) {
                model.Tab(walk.PressTab(where, kind == 2));
            } else if (kind == 4) {
                walk.PressEscape(where);
            } else if (kind == 5) {
                if (screen == Start)
                    continue; // closing the start screen ends the program
                walk.Note(where + QStringLiteral("title-bar close"));
                closeFromTitleBar(form);
                model.Close();
            } else if (kind == 7) {
                int stop = walk.Pick(Model::Buttons(screen));
                if (screen == Start)
                    stop = 0;
                walk.DoubleClickButton(where, model, stop, stopOf, screenNames.data());
            } else if (kind == 8) {
                walk.CloseHiddenScreen(where, screen, screens(), screenNames.data());
            } else {
                QString text;
                for (int letters = 1 + walk.Pick(5); letters > 0; --letters)
                    text += kLetters[walk.Pick(static_cast<int>(kLetters.size()))];
                walk.Note(where + QStringLiteral("type \"%1\" at the end of the memo").arg(text));
                TMemo *memoControl = instructions(screen)->Memo1;
                click(memoControl);
                QTest::keyClick(WidgetOf(memoControl), Qt::Key_End, Qt::ControlModifier);
                // Each letter as a key of a Russian-and-Latin keyboard delivers it.
                for (const QChar letter : text)
                    QTest::sendKeyEvent(QTest::Click, WidgetOf(memoControl), Qt::Key_A,
                                        QString(letter), Qt::NoModifier);
                model.Type(text);
            }
            QVERIFY2(walk.Agree([&] { return mismatch(model); }, &failure), qPrintable(failure));
            if (model.Visible != screen)
                ++visits[model.Visible];
        }

        // Leaving from the start screen ends the program; it is the walk's last event.
        if (model.Visible == Start)
            walk.LeaveByExit(Form1->bbEnd);
        // To the error stream: the test log stops after its first 2000 warnings.
        std::fprintf(stderr,
                     "%ld events with WALK_SEED=%llu; %ld results, %ld part-two instructions\n",
                     walk.Done(), static_cast<unsigned long long>(walk.Seed()), visits[Result],
                     visits[PartTwo]);
    }
};

FORMS_TEST_MAIN(TestWalk, CreateForms)
#include "tst_walk.moc"
