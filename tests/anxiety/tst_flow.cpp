// SPDX-License-Identifier: MIT
// The screen flow of the inventory, driven through real clicks, keys and close requests.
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
#include "tests/support/Steps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// One step on the visible screen (tests/support/Steps.h): begin, ok, cancel, close, enter or NxK.
void perform(const Step &step) {
    // Each handler clicks one named button. The "begin" handler ignores the screen it is handed
    // and presses Form1's button, so the word makes sense only while the start screen is up.
    performStep(step, screens(), answerButton,
                {{"begin", [](TForm *) { click(Form1->bbBegin); }},
                 {"ok",
                  [](TForm *screen) {
                      // Form6 is tested for first because every other screen is cast to
                      // TInstructionForm with no check. The word "ok" therefore fits only Form2,
                      // Form3 and Form6.
                      if (screen == Form6)
                          click(Form6->bbOk);
                      else
                          click(static_cast<TInstructionForm *>(screen)->bbOk);
                  }},
                 {"cancel", [](TForm *screen) {
                      // The cast is unchecked here too, so "cancel" belongs only where Form2 or
                      // Form3 is showing.
                      click(static_cast<TInstructionForm *>(screen)->bbCancel);
                  }}});
}

// Takes a whole line of steps, such as "begin ok 6x1 close", and hands them one by one to the
// overload above. NxK presses answer K N times, so 6x1 gives six answers and leaves item 7 on the
// screen.
void perform(const QString &steps) {
    performSteps(steps, [](const Step &step) { perform(step); });
}

// Tab to a button, then Enter, as a person without a mouse does.
void pressByKeyboard(const TControl *button) {
    // No Tab is sent if the button already has the focus. The limit of eight ends the loop when
    // Tab cannot reach the button.
    for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != WidgetOf(button); ++tabs)
        pressKey(Qt::Key_Tab);
    // A failed comparison leaves the helper here, so Enter never goes to some other control.
    QCOMPARE(QApplication::focusWidget(), WidgetOf(button));
    pressKey(Qt::Key_Return);
}

// As the key's repeats arrive, between them the toolkit handles what is queued.
void sendEnter(bool autoRepeat) {
    QCoreApplication::processEvents();
    // No widget may hold the focus just as one screen gives way to the next; the key then goes to
    // the active window. With neither, there is nothing to send to and the check fails.
    QWidget *target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    QVERIFY(target != nullptr);
    // Only the press is made, with no release, as for a key that stays down. sendEvent delivers it
    // before returning and does not take ownership, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                    autoRepeat);
    QApplication::sendEvent(target, &press);
}

} // namespace

// The tests share one set of screens and the globals CurrentItem and Answers, so each must cope
// with what the one before left behind. Qt Test calls init() before every test and every data row,
// and a function ending in _data supplies the rows for its namesake.
class TestFlow : public QObject {
    Q_OBJECT

private slots:
    // Brings the flow back to the start screen from wherever the last test stopped.
    void init() {
        for (TForm *screen : screens())
            if (screen != Form1)
                screen->Hide();
        Form1->Show();
        // Keys follow the focus, and focusWidget() is null until one of the program's windows is
        // active, so no test may begin before this holds.
        QTRY_VERIFY(WindowOf(Form1)->isActiveWindow());
    }

    // On screens never shown before, made for this test.
    void okStyleButtonHasTheFocusOnFirstShowing() {
        const FreshScreen<TForm1> start(Form1);
        const FreshScreen<TForm2> partOne(Form2);
        const FreshScreen<TForm3> partTwo(Form3);
        // init() ran before these screens were made, so the new start screen has to be shown and
        // waited for again.
        Form1->Show();
        QTRY_VERIFY(WindowOf(Form1)->isActiveWindow());
        QCOMPARE(focusOf(Form1), WidgetOf(Form1->bbBegin));
        perform(QStringLiteral("begin"));
        // The focus widget changes only once the new window becomes active, which may come after
        // the click has returned; hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(Form2->bbOk));
        perform(QStringLiteral("ok 20x1"));
        QTRY_COMPARE(QApplication::focusWidget(), WidgetOf(Form3->bbOk));
    }

    // The item column is the counter's value, the next item to answer. It runs ahead of the
    // questions: 20 answers leave it at 21 while the instructions show, and 40 leave it at 41, one
    // past the last. Each return to the start is expected to set it to 1.
    void transitions_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("item");
        QTest::newRow("Начать shows the part-one instructions") << "begin"
                                                                << "part one" << 1;
        QTest::newRow("the part-one instructions' OK shows item 1") << "begin ok"
                                                                    << "questions one" << 1;
        QTest::newRow("the part-one instructions' Отмена returns to the start") << "begin cancel"
                                                                                << "start" << 1;
        QTest::newRow("the part-one instructions' title-bar close returns to the start")
            << "begin close"
            << "start" << 1;
        QTest::newRow("an answer shows the next item") << "begin ok 1x2"
                                                       << "questions one" << 2;
        QTest::newRow("closing part one at item 7 returns to the start") << "begin ok 6x1 close"
                                                                         << "start" << 1;
        QTest::newRow("the next run starts at item 1") << "begin ok 6x1 close begin ok"
                                                       << "questions one" << 1;
        QTest::newRow("20 answers show the part-two instructions") << "begin ok 20x3"
                                                                   << "part two" << 21;
        QTest::newRow("the part-two instructions' OK shows item 21") << "begin ok 20x3 ok"
                                                                     << "questions two" << 21;
        QTest::newRow("the part-two instructions' Отмена returns to the start")
            << "begin ok 20x3 cancel"
            << "start" << 1;
        QTest::newRow("the part-two instructions' title-bar close returns to the start")
            << "begin ok 20x3 close"
            << "start" << 1;
        // 20 + 19 = 39 answers leave item 40 open, so the close must lead to the start and not to
        // the result.
        QTest::newRow("closing part two early returns to the start")
            << "begin ok 20x3 ok 19x2 close"
            << "start" << 1;
        QTest::newRow("40 answers show the result") << "begin ok 20x4 ok 20x1"
                                                    << "result" << 41;
        QTest::newRow("the result's OK returns to the start") << "begin ok 20x4 ok 20x1 ok"
                                                              << "start" << 1;
        QTest::newRow("the result's title-bar close does the same") << "begin ok 20x4 ok 20x1 close"
                                                                    << "start" << 1;
        // The counter stood at 41 when the first run ended; one answer in the second must make it
        // 2.
        QTest::newRow("a second run after a result") << "begin ok 20x4 ok 20x1 ok begin ok 1x1"
                                                     << "questions one" << 2;
    }
    void transitions() {
        QFETCH(QString, steps);
        QFETCH(QString, screen);
        QFETCH(int, item);
        // The check inside the lambda returns only from the lambda, so the test itself leaves on
        // the result of performSteps. Checking after each step names the word that left no screen
        // visible.
        if (!performSteps(steps, [](const Step &step) {
                perform(step);
                QVERIFY2(visibleScreen(screens()) != nullptr, qPrintable(step.Word));
            }))
            return;
        QCOMPARE(nameOf(visibleScreen(screens())), screen);
        QCOMPARE(CurrentItem, item);
        QVERIFY(!Application->Terminated());
    }

    // The steps stop one answer short of the end of a part. After 19 answers item 20 is showing,
    // and its answer belongs at index 19, since Answers counts from 0.
    void storeAnswerEndsEachPart_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<QString>("next");
        QTest::newRow("20th answer") << "begin ok 19x1" << 19 << "part two";
        QTest::newRow("40th answer") << "begin ok 20x1 ok 19x1" << 39 << "result";
    }
    void storeAnswerEndsEachPart() {
        QFETCH(QString, steps);
        QFETCH(int, lastIndex);
        QFETCH(QString, next);
        perform(steps);
        // The steps end on a question screen, which makes the cast valid. The pointer is used
        // again after the click, when another screen has taken its place.
        auto *question = static_cast<TQuestionForm *>(visibleScreen(screens()));
        const AnsiString caption = question->Caption();
        const AnsiString statement = question->lQuetions->Caption();
        // Cleared first, so that the 4 found below must come from this click and not from an
        // earlier run.
        Answers[lastIndex] = 0;
        click(question->Button4);
        QCOMPARE(Answers[lastIndex], 4);
        // Index 19 is item 20, and the counter then points to item 21, which is 19 + 2.
        QCOMPARE(CurrentItem, lastIndex + 2);
        QCOMPARE(nameOf(visibleScreen(screens())), next);
        // The last answer of a part must not move the old screen on to another item. After the
        // 40th there is no further statement to show.
        QCOMPARE(question->Caption(), caption);
        QCOMPARE(question->lQuetions->Caption(), statement);
    }

    // The first and last item of each part, where an index off by one would show.
    void captionAndStatementFollowTheItem_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("item");
        QTest::newRow("item 1") << "begin ok" << 1;
        QTest::newRow("item 20") << "begin ok 19x2" << 20;
        QTest::newRow("item 21") << "begin ok 20x2 ok" << 21;
        QTest::newRow("item 40") << "begin ok 20x2 ok 19x2" << 40;
    }
    void captionAndStatementFollowTheItem() {
        QFETCH(QString, steps);
        QFETCH(int, item);
        perform(steps);
        auto *question = static_cast<TQuestionForm *>(visibleScreen(screens()));
        QCOMPARE(WindowOf(question)->windowTitle(),
                 QString::fromUtf8("Тест Спилбергера-Ханина : Пункт № ") + QString::number(item));
        QCOMPARE(question->lQuetions->Caption(), ItemTexts[item - 1]);
        // The caption is what the control reports; the QLabel's text is what is displayed. Both
        // must match the statement.
        QCOMPARE(static_cast<QLabel *>(WidgetOf(question->lQuetions))->text(),
                 QString::fromStdString(ItemTexts[item - 1].ToUtf8()));
    }

    // The whole inventory with the keyboard alone: Tab to the answer, Enter to press it. The
    // result shows what the inventory's scoring gives for the answers pressed.
    void aWholeRunByKeyboard() {
        // The test's own record of the answers, kept apart from Answers so that a wrongly stored
        // answer gives a different score.
        TAnswers pressed{};
        pressByKeyboard(Form1->bbBegin);
        QTRY_VERIFY(WindowOf(Form2)->isActiveWindow());
        pressByKeyboard(Form2->bbOk);
        for (int item = 1; item <= ItemCount; ++item) {
            // Item 21 comes only after the part-two instructions, so their OK is pressed before
            // it.
            if (item == PartLength + 1) {
                QTRY_VERIFY(WindowOf(Form3)->isActiveWindow());
                pressByKeyboard(Form3->bbOk);
            }
            TForm *question = item <= PartLength ? static_cast<TForm *>(Form4) : Form5;
            QTRY_VERIFY(WindowOf(question)->isActiveWindow());
            QCOMPARE(CurrentItem, item);
            // The answers go 1, 2 and so on up to AnswerCount, then start over, so neighbouring
            // items differ. Item 1 gives 0 % AnswerCount + 1 = 1.
            pressed[item - 1] = (item - 1) % AnswerCount + 1;
            pressByKeyboard(answerButton(pressed[item - 1]));
        }
        QTRY_VERIFY(WindowOf(Form6)->isActiveWindow());
        const int state = ScaleScore(StateScale, pressed);
        const int trait = ScaleScore(TraitScale, pressed);
        QCOMPARE(Form6->lrt->Caption(), IntToStr(state));
        // The scores keep the right edge of their design box as they size to their text.
        for (const TLabel *score : {Form6->lrt, Form6->llt}) {
            const QRect box = WidgetOf(score)->geometry();
            // 318 + 23 = 341 is the right edge in design units. It is scaled as one number,
            // because left and width rounded separately could add up to a pixel more or less.
            QCOMPARE(box.x() + box.width(), Form6->Scale(318 + 23));
            QCOMPARE(box.width(), score->TextWidth(score->Caption()));
        }
        QCOMPARE(Form6->Label3->Caption(), LevelTextFor(state));
        QCOMPARE(Form6->llt->Caption(), IntToStr(trait));
        QCOMPARE(Form6->Label6->Caption(), LevelTextFor(trait));
        pressByKeyboard(Form6->bbOk);
        QCOMPARE(visibleScreen(screens()), Form1);
    }

    // Each answer has its button, from the left, captioned with its part's answer text.
    void everyAnswerHasItsButton() {
        checkAnswerButtons(Form4->AnswerButtons(), StateAnswerTexts);
        // A failed check inside the helper returns only from the helper, so the second part is
        // skipped explicitly.
        if (!QTest::currentTestFailed())
            checkAnswerButtons(Form5->AnswerButtons(), TraitAnswerTexts);
    }

    // Every statement is read whole: wrapped in the label's width, its lines fit its height.
    void everyStatementFitsItsLabel() {
        checkStatementsFit({Form4->lQuetions, Form5->lQuetions}, ItemTexts);
    }

    // Enter held down runs through the flow again and again; it never leaves the program
    // without a screen, never ends it, and never writes outside the answers.
    void enterHeldDown() {
        // If every press took effect, a run would take 1 + 1 + 20 + 1 + 20 + 1 = 44 of them, and
        // 500 would go round eleven times.
        for (int press = 0; press < 500; ++press) {
            sendEnter(true);
            QVERIFY(visibleScreen(screens()) != nullptr);
            // ItemCount + 1 is allowed because the counter stays there while the result is
            // showing.
            QVERIFY(CurrentItem >= 1 && CurrentItem <= ItemCount + 1);
            QVERIFY(!Application->Terminated());
        }
    }

    void escapeLeavesEveryScreenAsItIs() {
        for (const QString &steps :
             {QString(), QStringLiteral("begin"), QStringLiteral("begin ok 3x1")}) {
            // init() runs by itself only once for this test, so without this call the third entry
            // would begin on the instruction screen the second left open.
            init();
            perform(steps);
            TForm *before = visibleScreen(screens());
            const int item = CurrentItem;
            pressKey(Qt::Key_Escape);
            QCOMPARE(visibleScreen(screens()), before);
            QCOMPARE(CurrentItem, item);
        }
    }

    // Enter in this memo must act as the button, unlike in the part-one memo, where the next test
    // types a line break with it.
    void enterInTheStartMemoPressesBegin() {
        WidgetOf(Form1->Memo1)->setFocus();
        pressKey(Qt::Key_Return);
        QCOMPARE(visibleScreen(screens()), Form2);
    }

    // The box is editable: what one client typed there was still there for the next, and with
    // the focus left in it, Enter typed a line break instead of pressing OK.
    void textTypedIntoInstructionsReachesNobodyElse_data() {
        // Each row leaves the part-one instructions by a different way and ends with "begin",
        // which brings them up again.
        QTest::addColumn<QString>("back");
        QTest::addRow("after \"Отмена\"") << QStringLiteral("cancel begin");
        QTest::addRow("after a whole run") << QStringLiteral("ok 20x1 ok 20x1 ok begin");
    }
    void textTypedIntoInstructionsReachesNobodyElse() {
        QFETCH(QString, back);
        perform(QStringLiteral("begin"));
        const AnsiString designed = Form2->Memo1->Text();
        QWidget *memo = WidgetOf(Form2->Memo1);
        memo->setFocus();
        // Typing goes in at the cursor, so it is moved to the end for the check below to find the
        // text there.
        static_cast<QPlainTextEdit *>(memo)->moveCursor(QTextCursor::End);
        pressKey(Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("note"));
        // Shows that the line break and the word really went in; otherwise the comparison with the
        // designed text would prove nothing.
        QVERIFY(utf8(Form2->Memo1->Text()).endsWith(QString::fromUtf8("нет.\nnote")));
        perform(back);
        QCOMPARE(visibleScreen(screens()), Form2);
        QCOMPARE(Form2->Memo1->Text(), designed);
        // The focus was left in the memo, so finding it on OK shows that it was put back.
        QCOMPARE(focusOf(Form2), WidgetOf(Form2->bbOk));
        // Nothing typed comes back by undoing either.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Form2->Memo1->Text(), designed);
        // With the focus on OK, Enter must go on to the questions and not type into the memo.
        pressKey(Qt::Key_Return);
        QCOMPARE(visibleScreen(screens()), Form4);
    }
};

// The tests use Form1 to Form6 without making them; CreateForms is passed in for that.
FORMS_TEST_MAIN(TestFlow, CreateForms)
#include "tst_flow.moc"
