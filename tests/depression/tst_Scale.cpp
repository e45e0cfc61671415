// SPDX-License-Identifier: MIT
// The scale's model without a screen: the key tables, the reversal, the sums, the level texts
// and the recording of a run.
#include "depression/Scale.h"

#include <QTest>

#include <algorithm>
#include <set>

namespace {

bool isDirect(int itemNo) {
    return std::find(DirectItems.begin(), DirectItems.end(), itemNo) != DirectItems.end();
}

// Direct items answered `direct`, reversed ones `reversed`; then `raise` steps of one added to
// the direct items in turn, each step raising the score by one.
QList<int> answersWith(int direct, int reversed, int raise) {
    QList<int> answers;
    for (int itemNo = 1; itemNo <= ItemCount; ++itemNo)
        answers << (isDirect(itemNo) ? direct : reversed);
    for (int step = 0; step < raise; ++step)
        ++answers[DirectItems[step % KeyLength] - 1];
    return answers;
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT

private slots:
    void keyTablesAreDisjointAndCoverEveryItem() {
        std::set<int> items(DirectItems.begin(), DirectItems.end());
        items.insert(ReverseItems.begin(), ReverseItems.end());
        QCOMPARE(items.size(), std::size_t(ItemCount));
        QCOMPARE(*items.begin(), 1);
        QCOMPARE(*items.rbegin(), ItemCount);
    }

    void itemSixPiecesMakeItsEntry() {
        QCOMPARE(ItemSixFirstPiece.Length(), 47);
        QCOMPARE(ItemSixSecondPiece.Length(), 45);
        QCOMPARE(ItemSixSecondPiece.Bytes().substr(0, 8), std::string("       \xF0"));
        QCOMPARE(ItemTexts[5], ItemSixFirstPiece + " " +
                                   AnsiString::FromBytes(ItemSixSecondPiece.Bytes().substr(7)));
    }

    // Every answer code has its caption: a table one text short of AnswerCount would leave a
    // button blank.
    void everyAnswerIsWorded() {
        for (const AnsiString &answer : AnswerTexts) {
            const QString text = QString::fromStdString(answer.ToUtf8());
            QVERIFY2(!text.isEmpty() && text == text.trimmed(), qPrintable(text));
        }
    }

    void reversal_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("counts");
        QTest::newRow("1 counts 4") << 1 << 4;
        QTest::newRow("2 counts 3") << 2 << 3;
        QTest::newRow("3 counts 2") << 3 << 2;
        QTest::newRow("4 counts 1") << 4 << 1;
        QTest::newRow("no answer counts 0") << 0 << 0;
        QTest::newRow("5 counts 0") << 5 << 0;
        QTest::newRow("negative counts 0") << -1 << 0;
    }
    void reversal() {
        QFETCH(int, code);
        QFETCH(int, counts);
        QCOMPARE(Reversal(code), counts);
    }

    void scoring_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("directSum");
        QTest::addColumn<int>("reverseSum");
        QTest::addColumn<QString>("level");
        const QString none = QString::fromUtf8("депрессии нет");
        const QString mild =
            QString::fromUtf8("легкая депрессия ситуативного или невротического генеза");
        const QString sub =
            QString::fromUtf8("субдепрессивное состояние или маскированная депрессия");
        const QString severe = QString::fromUtf8("истинное депрессивное состояние");
        QTest::newRow("all ones, score 50") << answersWith(1, 1, 0) << 10 << 40 << none;
        QTest::newRow("all fours") << answersWith(4, 4, 0) << 40 << 10 << none;
        QTest::newRow("direct 4, reversed 1") << answersWith(4, 1, 0) << 40 << 40 << severe;
        QTest::newRow("direct 1, reversed 4") << answersWith(1, 4, 0) << 10 << 10 << none;
        QTest::newRow("score 51") << answersWith(1, 1, 1) << 11 << 40 << mild;
        QTest::newRow("score 59") << answersWith(1, 1, 9) << 19 << 40 << mild;
        QTest::newRow("score 60") << answersWith(1, 1, 10) << 20 << 40 << sub;
        QTest::newRow("score 69") << answersWith(1, 1, 19) << 29 << 40 << sub;
        QTest::newRow("score 70") << answersWith(1, 1, 20) << 30 << 40 << severe;
        QTest::newRow("mixed answers, item by item")
            << QList<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}
            // direct 1,3,4,7,8,9,10,13,15,19 answered 1,3,4,3,4,1,2,1,3,3
            // reversed 2,5,6,11,12,14,16,17,18,20 answered 2,1,2,3,4,2,4,1,2,4, counting
            // 3,4,3,2,1,3,1,4,3,1
            << 25 << 25 << none;
    }
    void scoring() {
        QFETCH(QList<int>, answers);
        QFETCH(int, directSum);
        QFETCH(int, reverseSum);
        QFETCH(QString, level);
        TScaleRun run;
        std::copy(answers.begin(), answers.end(), run.Answers.begin());
        run.ScoreAnswers();
        QCOMPARE(run.DirectSum, directSum);
        QCOMPARE(run.ReverseSum, reverseSum);
        QCOMPARE(run.TotalScore, directSum + reverseSum);
        QCOMPARE(QString::fromStdString(run.LevelText.ToUtf8()), level);
    }

    // Scores outside 20 to 80 cannot come from the buttons; the key compares unsigned, so a
    // negative score falls through to the last row.
    void levelTextComparesUnsigned() {
        QCOMPARE(LevelTextFor(0).ToUtf8(), std::string("депрессии нет"));
        QCOMPARE(LevelTextFor(-1).ToUtf8(), std::string("истинное депрессивное состояние"));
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

    // A run stores each answer in its item's slot; an item number outside the scale stores
    // nothing.
    void runStoresAnswersInTheirSlots() {
        TScaleRun run;
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo)
            QVERIFY(run.StoreAnswer(itemNo, (itemNo - 1) % AnswerCount + 1));
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo)
            QCOMPARE(run.Answers[itemNo - 1], (itemNo - 1) % AnswerCount + 1);
        const TAnswers answered = run.Answers;
        QVERIFY(!run.StoreAnswer(0, 4));
        QVERIFY(!run.StoreAnswer(ItemCount + 1, 4));
        QCOMPARE(run.Answers, answered);
    }
};

QTEST_APPLESS_MAIN(TestScale)
#include "tst_Scale.moc"
