// The key screen: its rows, the dot leaders against the answer column, and fresh texts per run.
#include "depression/More.h"
#include "depression/program.h"
#include "tests/support/FormsTest.h"

#include <QLabel>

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

int screenWidth(const AnsiString &text) {
    return Form4->ltext->TextWidth(text);
}

// One unit per byte, carriage returns included: leader lengths can be worked out by hand.
int byteWidth(const AnsiString &text) {
    return text.Length();
}

AnsiString bytes(const std::string &text) {
    return AnsiString::FromBytes(text);
}

std::size_t trailingDots(const std::string &row) {
    const std::size_t last = row.find_last_not_of('.');
    return row.size() - (last == std::string::npos ? 0 : last + 1);
}

void setRun(const std::array<std::int32_t, ItemCount> &answers) {
    Answers = answers;
    ScoreAnswers();
}

const std::array<std::int32_t, ItemCount> kMixedRun = {2, 2, 3, 4, 1, 2, 3, 4, 1, 2,
                                                       3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
const std::array<std::int32_t, ItemCount> kAllFours = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                                       4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

} // namespace

class TestMore : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Form4->Hide(); }

    void rowsLineUpWithTheAnswerColumn() {
        setRun(kMixedRun);
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, screenWidth);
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
        QCOMPARE(list[23], LevelText.Bytes());
        QCOMPARE(bytes(list[22]).ToUtf8(), std::string("Уровень Депрессии : 51"));
    }

    // Each leader stops at the first dot that carries the measured width past the column;
    // item 6 is measured whole, less its padded second piece.
    void leadersStopAtTheFirstDotPastTheColumn() {
        setRun(kMixedRun);
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, screenWidth);
        int widest = 0;
        for (const AnsiString &text : ItemTexts)
            widest = std::max(widest, screenWidth(text));
        QCOMPARE(key.AnswerColumnWidth, widest + 2 * screenWidth("A"));

        const std::vector<std::string> list = rowsOf(key.List);
        for (std::size_t row = 0; row < 21; ++row) {
            if (row == 5)
                continue;
            const bool itemSix = row == 6;
            const std::string entry = itemSix ? list[5] + '\r' + list[6] : list[row];
            const int uncounted = itemSix ? screenWidth(ItemSixSecondPiece) : 0;
            const int width = screenWidth(bytes(entry)) - uncounted;
            const int withoutLastDot =
                screenWidth(bytes(entry.substr(0, entry.size() - 1))) - uncounted;
            QVERIFY2(width > key.AnswerColumnWidth, entry.c_str());
            if (trailingDots(entry) > 0)
                QVERIFY2(withoutLastDot <= key.AnswerColumnWidth, entry.c_str());
        }
    }

    // With a measure of one unit per byte the leaders can be counted by hand: the column is
    // item 6's 86 bytes plus 2, and an entry gets dots until it is 89 units wide.
    void leaderLengths_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("dots");
        QTest::newRow("item 1: 29 bytes") << 0 << 89 - 29;
        QTest::newRow("item 6: 98 bytes less its 45-byte second piece") << 6 << 89 - (98 - 45);
        QTest::newRow("item 10: no leading blanks") << 10 << 89 - (4 + ItemTexts[9].Length());
        QTest::newRow("item 20") << 20 << 89 - (4 + ItemTexts[19].Length());
    }
    void leaderLengths() {
        QFETCH(int, row);
        QFETCH(int, dots);
        const TKeyTexts key = KeyTexts(ItemTexts, kMixedRun, 51, "уровень", byteWidth);
        QCOMPARE(key.AnswerColumnWidth, 88);
        QCOMPARE(trailingDots(rowsOf(key.List)[row]), std::size_t(dots));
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

    void labelsAreOpaqueFixedAndUnwrapped() {
        for (const TLabel *label : {Form4->ltext, Form4->lres}) {
            const auto *widget = static_cast<const QLabel *>(label->Widget());
            QVERIFY(widget->autoFillBackground());
            QVERIFY(!widget->wordWrap());
            QCOMPARE(widget->font(), Form4->ltext->Widget()->font());
        }
        setRun(kMixedRun);
        Form4->Show();
        const auto design = [](int left, int top, int width, int height) {
            return QRect(Form4->Scale(left), Form4->Scale(top), Form4->Scale(width),
                         Form4->Scale(height));
        };
        QCOMPARE(Form4->ltext->Widget()->geometry(), design(24, 24, 426, 393));
        QCOMPARE(Form4->lres->Widget()->geometry(), design(450, 24, 34, 385));
        // The whole key fits the list's height; only long leaders are cut, at its side.
        const QWidget *list = Form4->ltext->Widget();
        QVERIFY(list->sizeHint().height() <= list->height());
    }

    // The screen measures with its own label and builds its texts from scratch each showing.
    void eachShowingListsOnlyTheCurrentRun() {
        setRun(kAllFours);
        Form4->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form4->Window()));
        const AnsiString firstList = Form4->ltext->Caption();
        Form4->Hide();

        setRun(kMixedRun);
        Form4->Show();
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, screenWidth);
        QCOMPARE(Form4->ltext->Caption(), key.List);
        QCOMPARE(Form4->lres->Caption(), key.AnswerColumn);
        QCOMPARE(Form4->AnswerColumn(), key.AnswerColumnWidth);
        QVERIFY(Form4->ltext->Caption() != firstList);
    }
};

FORMS_TEST_MAIN(TestMore, CreateForms)
#include "tst_More.moc"
