// SPDX-License-Identifier: MIT
// The key's texts, spoken rows and printed page (depression/Key): the rows and leaders in the
// key screen's own measure, and in measures whose widths can be counted by hand.
#include "depression/Key.h"
#include "depression/More.h"
#include "depression/program.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::string> rowsOf(const AnsiString &text) {
    std::vector<std::string> rows(1);
    for (char c : text.Bytes()) {
        if (c == '\r')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    return rows;
}

// One unit per byte, carriage returns included: leader lengths can be worked out by hand.
int byteWidth(const AnsiString &text) {
    return text.Length();
}

// Every byte one unit, a full stop three: leaders are aimed at from the dot's width.
int wideDotWidth(const AnsiString &text) {
    int width = 0;
    for (char c : text.Bytes())
        width += c == '.' ? 3 : 1;
    return width;
}

// Every byte one unit, full stops 2.5 each with the sum rounded up, so that one dot more adds
// two units or three.
int roundedDotWidth(const AnsiString &text) {
    int dots = 0;
    for (char c : text.Bytes())
        dots += c == '.' ? 1 : 0;
    return text.Length() - dots + static_cast<int>(std::ceil(2.5 * dots));
}

AnsiString bytes(const std::string &text) {
    return AnsiString::FromBytes(text);
}

std::size_t trailingDots(const std::string &row) {
    const std::size_t last = row.find_last_not_of('.');
    return row.size() - (last == std::string::npos ? 0 : last + 1);
}

} // namespace

class TestKey : public QObject {
    Q_OBJECT

private slots:
    void rowsLineUpWithTheAnswerColumn() {
        const TScaleRun run = scored(kMixedRun);
        const TKeyTexts key =
            KeyTexts(ItemTexts, run.Answers, run.TotalScore, run.LevelText, keyListWidth);
        const std::vector<std::string> list = rowsOf(key.List);
        const std::vector<std::string> answers = rowsOf(key.AnswerColumn);
        QCOMPARE(list.size(), std::size_t(24));
        QCOMPARE(answers.size(), std::size_t(22)); // 21 rows, then the final line break
        QCOMPARE(answers.back(), std::string());

        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
            const std::size_t row = itemNo < 6 ? itemNo - 1 : itemNo;
            const std::string number = (itemNo < 10 ? "  " : "") + std::to_string(itemNo) + ". ";
            QCOMPARE(answers[row], std::to_string(kMixedRun[itemNo - 1]));
            if (itemNo == 6)
                continue;
            const std::string &entry = list[row];
            QCOMPARE(entry.substr(0, number.size() + ItemTexts[itemNo - 1].Length()),
                     number + ItemTexts[itemNo - 1].Bytes());
        }
        QCOMPARE(list[5], "  6. " + ItemSixFirstPiece.Bytes());
        QCOMPARE(answers[5], std::string());
        QCOMPARE(list[6].substr(0, ItemSixSecondPiece.Length()), ItemSixSecondPiece.Bytes());
        QVERIFY(trailingDots(list[6]) > 0);
        QCOMPARE(list[21], std::string());
        QCOMPARE(list[23], run.LevelText.Bytes());
        QCOMPARE(bytes(list[22]).ToUtf8(), std::string("Уровень Депрессии : 51"));
    }

    // Each leader stops at the first dot that carries the measured width past the column;
    // item 6 is measured whole, less its padded second piece.
    void leadersStopAtTheFirstDotPastTheColumn() {
        const TScaleRun run = scored(kMixedRun);
        const TKeyTexts key =
            KeyTexts(ItemTexts, run.Answers, run.TotalScore, run.LevelText, keyListWidth);
        int widest = 0;
        for (const AnsiString &text : ItemTexts)
            widest = std::max(widest, keyListWidth(text));
        QCOMPARE(key.AnswerColumnWidth, widest + 2 * keyListWidth("A"));

        const std::vector<std::string> list = rowsOf(key.List);
        for (std::size_t row = 0; row < 21; ++row) {
            if (row == 5)
                continue;
            const bool itemSix = row == 6;
            const std::string entry = itemSix ? list[5] + '\r' + list[6] : list[row];
            const int uncounted = itemSix ? keyListWidth(ItemSixSecondPiece) : 0;
            const int width = keyListWidth(bytes(entry)) - uncounted;
            const int withoutLastDot =
                keyListWidth(bytes(entry.substr(0, entry.size() - 1))) - uncounted;
            QVERIFY2(width > key.AnswerColumnWidth, entry.c_str());
            if (trailingDots(entry) > 0)
                QVERIFY2(withoutLastDot <= key.AnswerColumnWidth, entry.c_str());
        }
    }

    // With measures of whole units per byte the leaders can be counted by hand: the column is
    // item 6's 86 bytes plus 2 (two letters "A"). With one unit per byte an entry gets dots,
    // one at a time, until it is 89 units wide; with wider dots their count is aimed at, the
    // full stop after the item's number counting as a dot too.
    void leaderLengths_data() {
        QTest::addColumn<int>("measure"); // 0: one unit a byte, 1: dots of 3, 2: dots of 2.5
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("dots");
        QTest::newRow("narrow dots, item 1: 29 bytes") << 0 << 0 << 89 - 29;
        QTest::newRow("narrow dots, item 6: 98 bytes less its 45-byte second piece")
            << 0 << 6 << 89 - (98 - 45);
        QTest::newRow("narrow dots, item 10: no leading blanks")
            << 0 << 10 << 89 - (4 + ItemTexts[9].Length());
        QTest::newRow("narrow dots, item 20") << 0 << 20 << 89 - (4 + ItemTexts[19].Length());
        // 28 other bytes and the number's dot: 31 + 3 × 19 = 88 is within, 20 dots carry past.
        QTest::newRow("dots of 3, item 1") << 1 << 0 << 20;
        // 97 other bytes less 45, and the number's dot: 55 + 3 × 11 = 88, so 12 dots.
        QTest::newRow("dots of 3, item 6 less its second piece") << 1 << 6 << 12;
        // 49 other bytes and the number's dot: 52 + 3 × 12 = 88, so 13 dots.
        QTest::newRow("dots of 3, item 20") << 1 << 20 << 13;
        // 28 + ceil(2.5 × 24) = 88 with 23 dots and the number's; 24 dots make 91.
        QTest::newRow("dots of 2.5, item 1") << 2 << 0 << 24;
        // 52 + ceil(2.5 × 14) = 87 with 13 dots, 52 + 38 = 90 with 14.
        QTest::newRow("dots of 2.5, item 6 less its second piece") << 2 << 6 << 14;
        // 49 + ceil(2.5 × 15) = 87 with 14 dots, 49 + 40 = 89 with 15.
        QTest::newRow("dots of 2.5, item 20") << 2 << 20 << 15;
    }
    void leaderLengths() {
        QFETCH(int, measure);
        QFETCH(int, row);
        QFETCH(int, dots);
        const TTextWidth measures[] = {byteWidth, wideDotWidth, roundedDotWidth};
        const TKeyTexts key = KeyTexts(ItemTexts, kMixedRun, 51, "уровень", measures[measure]);
        QCOMPARE(key.AnswerColumnWidth, 88);
        QCOMPARE(trailingDots(rowsOf(key.List)[row]), std::size_t(dots));
    }

    // The printed page by hand, one unit per byte and a text cell 7 high: the column is item
    // 6's 86 bytes plus four letters "A", rows 14 apart below the header at 10.
    void thePageIsLaidOutInTheSurfacesUnits() {
        const TKeyPage page = KeyPage(ItemTexts, kMixedRun, 51, "уровень", byteWidth, 7);
        QCOMPARE(page.AnswerColumn, 90);
        QCOMPARE(page.Lines.size(), std::size_t(2 + 2 * ItemCount + 2));
        QCOMPARE(page.Lines[0].Text.ToUtf8(), std::string("Вопрос "));
        QCOMPARE(std::make_pair(page.Lines[0].X, page.Lines[0].Y), std::make_pair(10, 10));
        QCOMPARE(page.Lines[1].Text.ToUtf8(), std::string("Ответ"));
        QCOMPARE(std::make_pair(page.Lines[1].X, page.Lines[1].Y), std::make_pair(100, 10));
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
            const TPageLine &entry = page.Lines[2 * itemNo];
            const TPageLine &answer = page.Lines[2 * itemNo + 1];
            QCOMPARE(std::make_pair(entry.X, entry.Y), std::make_pair(10, itemNo * 14 + 60));
            QCOMPARE(std::make_pair(answer.X, answer.Y), std::make_pair(100, itemNo * 14 + 60));
            QCOMPARE(answer.Text.Bytes(), "  " + std::to_string(kMixedRun[itemNo - 1]));
            QCOMPARE(byteWidth(entry.Text), 91); // item 6 too: printed on one line
        }
        const TPageLine &score = page.Lines[2 * ItemCount + 2];
        const TPageLine &level = page.Lines[2 * ItemCount + 3];
        QCOMPARE(score.Text.ToUtf8(), std::string("Уровень Депрессии : 51"));
        QCOMPARE(std::make_pair(score.X, score.Y), std::make_pair(10, 23 * 14 + 10));
        QCOMPARE(level.Text.ToUtf8(), std::string("уровень"));
        QCOMPARE(std::make_pair(level.X, level.Y), std::make_pair(10, 24 * 14 + 10));
        // The extent: "Ответ" ends at 105; the level row's cell at 346 + 7.
        QCOMPARE(page.Width, 105);
        QCOMPARE(page.Height, 353);
    }

    void thePageShrinksToFitOnlyWhereItMust_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("factor");
        QTest::newRow("fits exactly") << 105 << 353 << 1.0;
        QTest::newRow("room to spare") << 1000 << 1000 << 1.0;
        QTest::newRow("too narrow") << 84 << 1000 << 0.8;
        QTest::newRow("too short") << 1000 << 300 << 300.0 / 353;
        QTest::newRow("too narrow and short, the height more") << 100 << 200 << 200.0 / 353;
    }
    void thePageShrinksToFitOnlyWhereItMust() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, factor);
        const TKeyPage page = KeyPage(ItemTexts, kMixedRun, 51, "уровень", byteWidth, 7);
        QCOMPARE(FitFactor(page, width, height), factor);
    }

    void anEntryWiderThanTheColumnGetsNoDot() {
        std::array<AnsiString, ItemCount> items = ItemTexts;
        items[0] = "Широкий пункт"; // 13 bytes; the rest fit the column less their number
        for (std::size_t i = 1; i < items.size(); ++i)
            items[i] = "Пункт";
        const TKeyTexts key = KeyTexts(items, kMixedRun, 51, "уровень", byteWidth);
        QCOMPARE(key.AnswerColumnWidth, 15);
        const std::vector<std::string> list = rowsOf(key.List);
        QCOMPARE(bytes(list[0]).ToUtf8(), std::string("  1. Широкий пункт"));
        QCOMPARE(bytes(list[1]).ToUtf8(), std::string("  2. Пункт......"));
    }

    void aMeasureGivingDotsNoWidthStillEnds() {
        const auto dotless = [](const AnsiString &text) {
            int width = 0;
            for (char c : text.Bytes())
                width += c == '.' ? 0 : 1;
            return width;
        };
        const TKeyTexts key = KeyTexts(ItemTexts, kMixedRun, 51, "уровень", dotless);
        QCOMPARE(rowsOf(key.List).size(), std::size_t(24));
    }

    // The model's rows name the list's drawn lines: each item's number on its first line (item
    // 6 on two), a blank line, the score and the level; the spoken texts carry no leader.
    void spokenRowsNameTheDrawnLines() {
        const TKeyTexts key = KeyTexts(ItemTexts, kMixedRun, 51, "уровень", byteWidth);
        const std::vector<std::string> lines = rowsOf(key.List);
        const std::vector<TSpokenKeyRow> rows = SpokenKeyRows(ItemTexts, kMixedRun, 51, "уровень");
        QCOMPARE(rows.size(), std::size_t(ItemCount + 2));
        int nextLine = 0;
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
            const TSpokenKeyRow &row = rows[itemNo - 1];
            QCOMPARE(row.FirstLine, nextLine);
            QCOMPARE(row.LineCount, itemNo == 6 ? 2 : 1);
            nextLine += row.LineCount;
            const std::string number = std::to_string(itemNo) + ". ";
            QVERIFY(lines[row.FirstLine].find(number) != std::string::npos);
            QCOMPARE(row.Text.ToUtf8(), number + ItemTexts[itemNo - 1].ToUtf8() + ". Ответ " +
                                            std::to_string(kMixedRun[itemNo - 1]));
        }
        QCOMPARE(lines[nextLine], std::string());
        QCOMPARE(rows[ItemCount].FirstLine, nextLine + 1);
        QCOMPARE(bytes(lines[nextLine + 1]).ToUtf8(), rows[ItemCount].Text.ToUtf8());
        QCOMPARE(rows[ItemCount + 1].FirstLine, nextLine + 2);
        QCOMPARE(rows[ItemCount + 1].Text.ToUtf8(), std::string("уровень"));
    }
};

FORMS_TEST_MAIN(TestKey, CreateForms)
#include "tst_Key.moc"
