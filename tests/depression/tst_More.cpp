// SPDX-License-Identifier: MIT
// The key screen: its labels, its rows as a screen reader steps through them, and its texts
// composed afresh for each run and each measure.
#include "depression/Key.h"
#include "depression/More.h"
#include "depression/program.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>

namespace {

void setRun(const std::array<std::int32_t, ItemCount> &answers) {
    Answers = answers;
    CurrentRun.ScoreAnswers();
}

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
    // spooler's library (libcups): both wait for "Печать".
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
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, keyListWidth);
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
        const TKeyTexts key = KeyTexts(ItemTexts, Answers, TotalScore, LevelText, keyListWidth);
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
