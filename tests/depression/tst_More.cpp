// The key screen: its rows, the dot leaders against the answer column, and fresh texts per run.
#include "depression/Key.h"
#include "depression/More.h"
#include "depression/program.h"
#include "tests/support/FormsTest.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>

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

int screenWidth(const AnsiString &text) {
    return Form4->ltext->TextWidth(text);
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

void setRun(const std::array<std::int32_t, ItemCount> &answers) {
    Answers = answers;
    CurrentRun.ScoreAnswers();
}

const std::array<std::int32_t, ItemCount> kMixedRun = {2, 2, 3, 4, 1, 2, 3, 4, 1, 2,
                                                       3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
const std::array<std::int32_t, ItemCount> kAllFours = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                                       4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// The key's list as a screen reader has it.
QAccessibleInterface *keyList() {
    return QAccessible::queryAccessibleInterface(WidgetOf(Form4->ltext));
}

// The row a screen reader is told has the focus, by its spoken text.
QString focusedRow() {
    const QAccessibleInterface *row = keyList()->focusChild();
    return row == nullptr ? QString() : row->text(QAccessible::Name);
}

// A row's place in the list's own coordinates.
QRect rowRect(int index) {
    const QRect global = keyList()->child(index)->rect();
    return global.translated(-WidgetOf(Form4->ltext)->mapToGlobal(QPoint(0, 0)));
}

void showKeyWithFocusOnOk() {
    setRun(kMixedRun);
    // The offscreen platform keeps its focus on the screen hidden after the last case, and so
    // would not hand it to the screen shown again.
    moveWindowSystemFocus(nullptr);
    Form4->Show();
    QVERIFY(QTest::qWaitForWindowActive(WindowOf(Form4)));
    WidgetOf(Form4->bOk)->setFocus(Qt::TabFocusReason);
}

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

    void labelsAreOpaqueFixedAndUnwrapped() {
        for (const TLabel *label : {Form4->ltext, Form4->lres}) {
            const auto *widget = static_cast<const QLabel *>(WidgetOf(label));
            QVERIFY(widget->autoFillBackground());
            QVERIFY(!widget->wordWrap());
            QCOMPARE(widget->font(), WidgetOf(Form4->ltext)->font());
        }
        setRun(kMixedRun);
        Form4->Show();
        const auto design = [](int left, int top, int width, int height) {
            return QRect(Form4->Scale(left), Form4->Scale(top), Form4->Scale(width),
                         Form4->Scale(height));
        };
        QCOMPARE(WidgetOf(Form4->ltext)->geometry(), design(24, 24, 426, 393));
        QCOMPARE(WidgetOf(Form4->lres)->geometry(), design(450, 24, 34, 385));
        // The whole key fits the list's height; only long leaders are cut, at its side.
        const QWidget *list = WidgetOf(Form4->ltext);
        QVERIFY(list->sizeHint().height() <= list->height());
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

    // The list is the tab stop after "Печать"; the arrow keys, Home and End move from row to
    // row and stop at the ends; Enter and Escape there press nothing.
    void theKeyIsSteppedThroughRowByRow() {
        showKeyWithFocusOnOk();
        QWidget *list = WidgetOf(Form4->ltext);
        for (QWidget *expected : {WidgetOf(Form4->bPrint), list, WidgetOf(Form4->bOk)}) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), list);

        QCOMPARE(keyList()->role(), QAccessible::List);
        QCOMPARE(keyList()->childCount(), ItemCount + 2);
        const std::vector<TSpokenKeyRow> rows =
            SpokenKeyRows(ItemTexts, Answers, TotalScore, LevelText);
        const auto spoken = [&rows](std::size_t index) { return utf8(rows[index].Text); };
        QCOMPARE(focusedRow(), spoken(0));
        const std::vector<std::pair<Qt::Key, std::size_t>> moves = {
            {Qt::Key_Down, 1},  {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
            {Qt::Key_Up, 0},    {Qt::Key_Up, 0},   {Qt::Key_End, 21},
            {Qt::Key_Down, 21}, {Qt::Key_Up, 20},  {Qt::Key_Home, 0}};
        for (const auto &[key, row] : moves) {
            pressKey(key);
            QCOMPARE(focusedRow(), spoken(row));
        }
        pressKey(Qt::Key_Down);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            pressKey(key);
            QVERIFY(Form4->Visible());
            QCOMPARE(QApplication::focusWidget(), list);
            QCOMPARE(focusedRow(), spoken(1));
        }
    }

    // Each row's place covers the lines it is drawn on: every drawn pixel of the list lies in a
    // row, every row holds some, and the rows follow one another without overlapping.
    void eachRowCoversItsDrawnLines() {
        showKeyWithFocusOnOk();
        QWidget *list = WidgetOf(Form4->ltext);
        const QImage drawn = list->grab().toImage();
        const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
        std::vector<QRect> rows;
        for (int index = 0; index < keyList()->childCount(); ++index)
            rows.push_back(rowRect(index));
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (index > 0)
                QVERIFY(rows[index].top() > rows[index - 1].bottom());
            bool inked = false;
            for (int y = rows[index].top(); y <= rows[index].bottom() && !inked; ++y)
                for (int x = 0; x < drawn.width() && !inked; ++x)
                    inked = drawn.pixel(x, y) != background;
            QVERIFY2(inked, qPrintable(QString::number(index)));
        }
        QCOMPARE(rows[5].height(), rows[4].height() * 2);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != background) {
                    const bool inARow =
                        std::any_of(rows.begin(), rows.end(),
                                    [x, y](const QRect &r) { return r.contains(x, y); });
                    QVERIFY2(inARow, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
    }

    // A frame marks the current row while the list has the focus, and only then: the screen
    // as it arrives, and once the focus has left the list, is drawn as without it.
    void aFrameMarksTheCurrentRowOnlyWhileTheListHasTheFocus() {
        showKeyWithFocusOnOk();
        QWidget *window = WindowOf(Form4);
        const QImage arrived = window->grab().toImage();
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Down);
        const QImage focused = window->grab().toImage();
        const QRect row = rowRect(1).translated(WidgetOf(Form4->ltext)->pos());
        bool changed = false;
        for (int y = 0; y < arrived.height(); ++y)
            for (int x = 0; x < arrived.width(); ++x)
                if (arrived.pixel(x, y) != focused.pixel(x, y)) {
                    changed = true;
                    QVERIFY2(row.contains(x, y) || WidgetOf(Form4->bOk)->geometry().contains(x, y),
                             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
        QVERIFY(changed);
        pressKey(Qt::Key_Tab);
        const QRect list = WidgetOf(Form4->ltext)->geometry();
        QCOMPARE(window->grab().toImage().copy(list), arrived.copy(list));
    }

    // The screens, the key screen shown, map neither the toolkit's print support nor the
    // spooler's library: both wait for "Печать".
    void noPrintLibraryIsMappedBeforePrinting() {
        setRun(kMixedRun);
        Form4->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form4)));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.isEmpty());
        QVERIFY(!mapped.contains("libQt6PrintSupport"));
        QVERIFY(!mapped.contains("libcups"));
    }

    // The screen measures with its own label and composes its texts afresh each showing.
    void eachShowingListsOnlyTheCurrentRun() {
        setRun(kAllFours);
        Form4->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form4)));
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

    // The entries are kept between showings only while the label measures as before: in a
    // larger font the leaders are laid out afresh, not served from the last measure.
    void aNewMeasureLaysTheLeadersOutAfresh() {
        setRun(kMixedRun);
        Form4->Show();
        const int designedColumn = Form4->AnswerColumn();
        Form4->Hide();

        QWidget *label = WidgetOf(Form4->ltext);
        const QFont designed = label->font();
        QFont larger = designed;
        larger.setPixelSize(designed.pixelSize() * 2);
        label->setFont(larger);
        Form4->Show();
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, screenWidth);
        const AnsiString shownList = Form4->ltext->Caption();
        const int shownColumn = Form4->AnswerColumn();
        Form4->Hide();
        label->setFont(designed);

        QVERIFY(key.AnswerColumnWidth != designedColumn);
        QCOMPARE(shownColumn, key.AnswerColumnWidth);
        QCOMPARE(shownList, key.List);
    }
};

FORMS_TEST_MAIN(TestMore, CreateForms)
#include "tst_More.moc"
