// SPDX-License-Identifier: MIT
// The screen flow of the scale, driven through real clicks, keys and close requests.
#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/program.h"
#include "depression/res.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Steps.h"

#include <QApplication>

namespace {

std::string questionCaption(int itemNo) {
    return "Шкала Депрессии : Пункт № " + std::to_string(itemNo);
}

// One step on the visible screen (tests/support/Steps.h): begin, ok (the result's "Oк" or the
// key screen's "Ok"), key, close, enter or NxK.
void perform(const Step &step) {
    performStep(step, screens(), answerButton,
                {{"begin", [](TForm *) { click(Form1->bbBegin); }},
                 {"ok",
                  [](TForm *screen) {
                      click(screen == Form4 ? static_cast<const TControl *>(Form4->bOk)
                                            : Form3->bbOk);
                  }},
                 {"key", [](TForm *) { click(Form3->bbKey); }}});
}

} // namespace

class TestFlow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        for (TForm *screen : screens()) // hidden without on-close
            if (screen != Form1)
                screen->Hide();
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form1)));
        QTRY_VERIFY(WindowOf(Form1)->isActiveWindow());
    }

    // Read from screens never shown, made for the test: the question screen's design caption
    // is only seen before its first showing.
    void designTexts_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const AnsiString &shown, const char *expected) {
            QTest::newRow(name) << QString::fromStdString(shown.ToUtf8())
                                << QString::fromUtf8(expected);
        };
        const TForm1 start;
        const TForm2 question;
        const TForm3 result;
        const TForm4 key;
        row("start caption", start.Caption(), "Шкала Депрессии");
        row("question caption, trailing blank", question.Caption(), "Шкала Депрессии ");
        row("result caption", result.Caption(), "Шкала Депрессии - результат");
        row("key caption", key.Caption(), "Шкала Депрессии - подробнее");
        row("result Oк: Latin O, Cyrillic ka", result.bbOk->Caption(), "O\u043a");
        row("key screen Ok: Latin letters", key.bOk->Caption(), "Ok");
        row("print button", key.bPrint->Caption(), "Печать");
    }
    void designTexts() {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void transitions_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("itemNo");
        QTest::newRow("Начать opens the question screen at item 1") << "begin"
                                                                    << "question" << 1;
        QTest::newRow("Enter on Начать, then on an answer") << "enter enter"
                                                            << "question" << 2;
        QTest::newRow("20th answer opens the result") << "begin 20x2"
                                                      << "result" << 21;
        QTest::newRow("Ключ opens the key screen") << "begin 20x1 key"
                                                   << "key" << 21;
        QTest::newRow("key screen Ok returns to start") << "begin 20x2 key ok"
                                                        << "start" << 21;
        QTest::newRow("key screen title bar returns to start") << "begin 20x3 key close"
                                                               << "start" << 21;
        QTest::newRow("result Oк returns to start") << "begin 20x4 ok"
                                                    << "start" << 21;
        QTest::newRow("result title bar returns to start") << "begin 20x1 close"
                                                           << "start" << 21;
        QTest::newRow("result title bar after an earlier Ключ returns to start")
            << "begin 20x1 key ok begin 20x1 close"
            << "start" << 21;
        QTest::newRow("question closed at item 1 returns to start") << "begin close"
                                                                    << "start" << 1;
        QTest::newRow("question closed at item 6 returns to start") << "begin 5x2 close"
                                                                    << "start" << 6;
        QTest::newRow("question closed at item 20 returns to start") << "begin 19x4 close"
                                                                     << "start" << 20;
        QTest::newRow("Начать after an early close starts at item 1") << "begin 5x2 close begin"
                                                                      << "question" << 1;
        QTest::newRow("new run after the key screen starts at item 1") << "begin 20x1 key ok begin"
                                                                       << "question" << 1;
        QTest::newRow("new run after the result starts at item 1") << "begin 20x1 ok begin"
                                                                   << "question" << 1;
    }
    void transitions() {
        QFETCH(QString, steps);
        QFETCH(QString, screen);
        QFETCH(int, itemNo);
        if (!performSteps(steps, [](const Step &step) { perform(step); }))
            return;
        QTRY_COMPARE(nameOf(visibleScreen(screens())), screen);
        QCOMPARE(Form2->ItemNo(), itemNo);
        if (screen == QLatin1String("question")) {
            QCOMPARE(Form2->Caption().ToUtf8(), questionCaption(itemNo));
            QCOMPARE(Form2->lQuetions->Caption(), ItemTexts[itemNo - 1]);
        }
        QVERIFY(!Application->Terminated());
    }

    // Each answer is stored as pressed at its slot; the caption and statement follow the item,
    // and the 20th answer leaves both as they were.
    void answersAreStoredAndTheTwentiethLeadsToTheResult() {
        click(Form1->bbBegin);
        std::array<std::int32_t, ItemCount> pressed{};
        for (int itemNo = 1; itemNo < ItemCount; ++itemNo) {
            QCOMPARE(Form2->Caption().ToUtf8(), questionCaption(itemNo));
            QCOMPARE(Form2->lQuetions->Caption(), ItemTexts[itemNo - 1]);
            pressed[itemNo - 1] = (itemNo * 3) % AnswerCount + 1;
            click(answerButton(pressed[itemNo - 1]));
        }
        QCOMPARE(Form2->Caption().ToUtf8(), questionCaption(ItemCount));
        pressed[ItemCount - 1] = 3;
        click(Form2->Button3);
        QCOMPARE(Answers, pressed);
        QCOMPARE(Form2->ItemNo(), ItemCount + 1);
        QCOMPARE(Form2->Caption().ToUtf8(), questionCaption(ItemCount));
        QCOMPARE(Form2->lQuetions->Caption(), ItemTexts[ItemCount - 1]);
        QTRY_COMPARE(nameOf(visibleScreen(screens())), QStringLiteral("result"));
        QCOMPARE(Form3->Label1->Caption().ToUtf8(),
                 "Уровень Депрессии : " + std::to_string(TotalScore));

        // A further answer finds no statement on screen and stores nothing.
        Form2->GetAnswer(1);
        QCOMPARE(Answers, pressed);
        QCOMPARE(Form2->ItemNo(), ItemCount + 1);
        QCOMPARE(nameOf(visibleScreen(screens())), QStringLiteral("result"));
    }

    // Each answer has its button, from the left, captioned with its answer text.
    void everyAnswerHasItsButton() { checkAnswerButtons(Form2->AnswerButtons(), AnswerTexts); }

    // Every statement is read whole: wrapped in the label's width, its lines fit its height.
    void everyStatementFitsItsLabel() { checkStatementsFit({Form2->lQuetions}, ItemTexts); }

    void keyScreenShowsTheRunJustAnswered() {
        click(Form1->bbBegin);
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo)
            click(answerButton(itemNo == 6 ? 4 : 1));
        click(Form3->bbKey);
        QTRY_COMPARE(nameOf(visibleScreen(screens())), QStringLiteral("key"));
        const AnsiString answers = Form4->lres->Caption();
        QCOMPARE(
            answers.Bytes(), std::string("1\r1\r1\r1\r1\r\r4\r") + [] {
                std::string rest;
                for (int i = 0; i < 14; ++i)
                    rest += "1\r";
                return rest;
            }());
        // Item 6 answered 4 counts 1 instead of 4: 50 - 3.
        QCOMPARE(TotalScore, 47);
    }
};

FORMS_TEST_MAIN(TestFlow, CreateForms)
#include "tst_flow.moc"
