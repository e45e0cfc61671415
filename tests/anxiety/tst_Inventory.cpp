// SPDX-License-Identifier: MIT
// The inventory's model without a screen: the statements, the scoring key, the level bands and
// the recording of a run.
#include "anxiety/Inventory.h"

#include <QTest>

class TestInventory : public QObject {
    Q_OBJECT

private slots:
    void scoring_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("stateLevel");
        QTest::addColumn<int>("trait");
        QTest::addColumn<QString>("traitLevel");
        const QString low = QString::fromUtf8("(низкая тревожность)");
        const QString moderate = QString::fromUtf8("(умеренная тревожность)");
        const QString high = QString::fromUtf8("(высокая тревожность)");
        // Answer codes of items 1 to 40, one digit each.
        QTest::newRow("all ones") << "1111111111111111111111111111111111111111" << 50 << high << 41
                                  << moderate;
        QTest::newRow("all fours")
            << "4444444444444444444444444444444444444444" << 50 << high << 59 << high;
        QTest::newRow("state calm")
            << "4411411414411144114411111111111111111111" << 20 << low << 41 << moderate;
        QTest::newRow("state tense")
            << "1144144141144411441111111111111111111111" << 80 << high << 41 << moderate;
        QTest::newRow("trait calm")
            << "1111111111111111111141111441141141141141" << 50 << high << 20 << low;
        QTest::newRow("trait tense")
            << "1111111111111111111114444114414414414414" << 50 << high << 80 << high;
        QTest::newRow("30 is low")
            << "4422422424422244224431111331131121121121" << 30 << low << 30 << low;
        QTest::newRow("31 is moderate")
            << "4432422424422244224431111331121121121121" << 31 << moderate << 31 << moderate;
        QTest::newRow("45 is moderate")
            << "3322322323222222222222222222222222232232" << 45 << moderate << 45 << moderate;
        QTest::newRow("46 is high")
            << "3322322322222222222232222222222222222222" << 46 << high << 46 << high;
    }
    void scoring() {
        QFETCH(QString, answers);
        QFETCH(int, state);
        QFETCH(QString, stateLevel);
        QFETCH(int, trait);
        QFETCH(QString, traitLevel);
        TAnswers codes{};
        for (int i = 0; i < ItemCount; ++i)
            codes[i] = answers.at(i).digitValue();
        QCOMPARE(ScaleScore(StateScale, codes), state);
        QCOMPARE(QString::fromStdString(LevelTextFor(state).ToUtf8()), stateLevel);
        QCOMPARE(ScaleScore(TraitScale, codes), trait);
        QCOMPARE(QString::fromStdString(LevelTextFor(trait).ToUtf8()), traitLevel);
    }

    // Scores outside 20 to 80 cannot come from answer codes; those below the lowest band, as
    // those above the highest, are high.
    void levelOutsideTheRange_data() {
        QTest::addColumn<int>("score");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
        QTest::newRow("above the scale") << 200;
    }
    void levelOutsideTheRange() {
        QFETCH(int, score);
        QCOMPARE(LevelTextFor(score), AnsiString("(высокая тревожность)"));
    }

    // Each band begins where the one before it ends, so that an edited band leaves no score
    // between two bands to fall to the top level.
    void levelBandsFollowOneAnother() {
        for (std::size_t i = 0; i < LevelBands.size(); ++i) {
            QVERIFY(LevelBands[i].Lowest <= LevelBands[i].Highest);
            if (i > 0)
                QCOMPARE(LevelBands[i].Lowest, LevelBands[i - 1].Highest + 1);
        }
    }

    void keyNamesEveryItemOnceInItsPart() {
        std::array<int, ItemCount + 1> seen{};
        for (const TScale *scale : {&StateScale, &TraitScale}) {
            for (int item : scale->DirectItems)
                ++seen[item];
            for (int item : scale->ReverseItems)
                ++seen[item];
        }
        for (int item = 1; item <= ItemCount; ++item)
            QCOMPARE(seen[item], 1);
        for (const std::vector<int> *items : {&StateScale.DirectItems, &StateScale.ReverseItems})
            for (int item : *items)
                QVERIFY(item <= PartLength);
        for (const std::vector<int> *items : {&TraitScale.DirectItems, &TraitScale.ReverseItems})
            for (int item : *items)
                QVERIFY(item > PartLength);
    }

    // The published constants: five for each reversed item, ten of them in the state scale and
    // seven in the trait scale.
    void scaleConstants() {
        QCOMPARE(ScaleConstant(StateScale), 50);
        QCOMPARE(ScaleConstant(TraitScale), 35);
    }

    // A run records each answer in its item's slot and moves on; past the last statement, or
    // before the first, a press records nothing.
    void runRecordsEachAnswerInItsSlot() {
        TInventoryRun run;
        run.Answers.fill(9);
        run.CurrentItem = 7;
        run.Start();
        QCOMPARE(run.CurrentItem, 1);
        for (int item = 1; item <= ItemCount; ++item) {
            QVERIFY(run.StoreAnswer((item - 1) % AnswerCount + 1));
            QCOMPARE(run.CurrentItem, item + 1);
        }
        for (int item = 1; item <= ItemCount; ++item)
            QCOMPARE(run.Answers[item - 1], (item - 1) % AnswerCount + 1);
        const TAnswers answered = run.Answers;
        QVERIFY(!run.StoreAnswer(4));
        run.CurrentItem = 0;
        QVERIFY(!run.StoreAnswer(4));
        QCOMPARE(run.Answers, answered);
    }

    // A new run overwrites only the answers it reaches, and scoring reads them all.
    void runScoresItsAnswers() {
        TInventoryRun run;
        run.Answers.fill(1);
        run.Start();
        for (int item = 1; item <= PartLength; ++item)
            run.StoreAnswer(4);
        run.ScoreAnswers();
        QCOMPARE(run.StateScore, 50);
        QCOMPARE(run.StateLevelText, AnsiString("(высокая тревожность)"));
        QCOMPARE(run.TraitScore, 41);
        QCOMPARE(run.TraitLevelText, AnsiString("(умеренная тревожность)"));
    }

    void statementsAreWorded() {
        for (int i = 0; i < ItemCount; ++i) {
            const QString text = QString::fromStdString(ItemTexts[i].ToUtf8());
            QVERIFY2(text == text.trimmed() && !text.contains(QLatin1String("  ")) &&
                         !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')),
                     qPrintable(text));
            if (i < PartLength)
                QVERIFY2(text.startsWith(QString::fromUtf8("Сейчас ")), qPrintable(text));
            else
                QVERIFY2(text.contains(QString::fromUtf8("Обычно")) ||
                             text.contains(QString::fromUtf8("обычно")),
                         qPrintable(text));
        }
        QCOMPARE(ItemTexts[0], AnsiString("Сейчас я спокоен"));
    }

    // Every answer code has its caption: a table one text short of AnswerCount would leave a
    // button blank.
    void everyAnswerIsWorded() {
        for (const auto *texts : {&StateAnswerTexts, &TraitAnswerTexts})
            for (const AnsiString &answer : *texts) {
                const QString text = QString::fromStdString(answer.ToUtf8());
                QVERIFY2(!text.isEmpty() && text == text.trimmed(), qPrintable(text));
            }
    }
};

QTEST_APPLESS_MAIN(TestInventory)
#include "tst_Inventory.moc"
