// SPDX-License-Identifier: MIT
// The screen operations, the frame, scaling, labels, the keyboard rules and the error box.
#include "tests/forms/screens.h"
#include "tests/support/FormsTest.h"

#include "forms/Exception.h"
#include "forms/internal/Scaling.h"
#include "forms/internal/Text.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>

#include <map>
#include <stdexcept>

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { otherHandler_ = MainScreen->bOther->OnClick; }
    void init() {
        MainScreen->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(MainScreen)));
        QTRY_VERIFY(WindowOf(MainScreen)->isActiveWindow());
    }
    // Each test starts from the fixture as made: the second screen hidden, the labels' own
    // texts, the OK button focused and the other button's own handler.
    void cleanup() {
        SecondScreen->Hide();
        MainScreen->lLeft->SetCaption("Слева");
        MainScreen->lRight->SetCaption("Справа");
        WidgetOf(MainScreen->bbOk)->setFocus();
        MainScreen->bOther->OnClick = otherHandler_;
    }

    void showRunsOnShowOnlyWhenHidden() {
        const int before = SecondScreen->Shows;
        SecondScreen->Show();
        SecondScreen->Show();
        QCOMPARE(SecondScreen->Shows, before + 1);
        SecondScreen->Hide();
        SecondScreen->Show();
        QCOMPARE(SecondScreen->Shows, before + 2);
    }

    void centresOnFirstShowingOnly() {
        TTestScreen screen("Новый");
        screen.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(&screen)));
        // The frame is placed before the desktop tells its size: centred to within the frame.
        const QRect display = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = WindowOf(&screen)->frameGeometry();
        const QRect client = WindowOf(&screen)->geometry();
        QVERIFY(qAbs(frame.center().x() - display.center().x()) <= frame.width() - client.width());
        QVERIFY(qAbs(frame.center().y() - display.center().y()) <=
                frame.height() - client.height());
        WindowOf(&screen)->move(17, 23);
        screen.Hide();
        screen.Show();
        QCOMPARE(WindowOf(&screen)->pos(), QPoint(17, 23));
    }

    void hideRunsNoOnClose() {
        SecondScreen->Show();
        const int before = SecondScreen->Closes;
        SecondScreen->Hide();
        QVERIFY(!SecondScreen->Visible());
        QCOMPARE(SecondScreen->Closes, before);
    }

    void closeRunsOnCloseWhileVisibleThenHides_data() {
        QTest::addColumn<bool>("fromTitleBar");
        QTest::newRow("Close") << false;
        QTest::newRow("title-bar close button") << true;
    }
    void closeRunsOnCloseWhileVisibleThenHides() {
        QFETCH(bool, fromTitleBar);
        SecondScreen->Show();
        SecondScreen->VisibleDuringClose = false;
        const int before = SecondScreen->Closes;
        if (fromTitleBar)
            closeFromTitleBar(SecondScreen);
        else
            SecondScreen->Close();
        QCOMPARE(SecondScreen->Closes, before + 1);
        QVERIFY(SecondScreen->VisibleDuringClose);
        QVERIFY(!SecondScreen->Visible());
        QVERIFY(MainScreen->Visible());
        QVERIFY(!Application->Terminated());
    }

    void frameIsFixedAtDesignSizeWithCaptionAndCloseOnly() {
        const QWidget *window = WindowOf(SecondScreen);
        QCOMPARE(window->size(), QSize(SecondScreen->Scale(300), SecondScreen->Scale(200)));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowIcon().isNull());
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Второй экран "));
    }

    // At 120 ppi design units are device pixels; elsewhere the density rule holds.
    void clientAreaFollowsDensity() {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        const TScaling scaling = ScalingFor(dpi);
        if (dpi == 120) {
            QCOMPARE(scaling.Numerator, scaling.Denominator);
            QCOMPARE(scaling.ScreenFontHeight, 13);
        } else {
            QCOMPARE(scaling.ScreenFontHeight, (13 * dpi + 60) / 120);
            // The line height of Liberation Sans, which stands in for the design's face, as its
            // file gives it: the same on every release of the toolkit (Qt 6.8 measures 24 at
            // 192 ppi, leaving the file's line gap out).
            const std::map<int, int> lineHeight{{96, 12}, {192, 25}};
            QVERIFY(lineHeight.count(dpi) == 1);
            QCOMPARE(scaling.Numerator, lineHeight.at(dpi));
            QCOMPARE(scaling.Denominator, 16);
        }
        QCOMPARE(WindowOf(MainScreen)->size(), QSize(scaling.Scale(300), scaling.Scale(200)));
        QCOMPARE(
            WidgetOf(MainScreen->bbOk)->geometry(),
            QRect(scaling.Scale(40), scaling.Scale(150), scaling.Scale(90), scaling.Scale(34)));
        QCOMPARE(WindowOf(MainScreen)->font().pixelSize(), scaling.ScreenFontHeight);
        // The stock image grows with the texts beside it.
        const auto *ok = static_cast<QPushButton *>(WidgetOf(MainScreen->bbOk));
        QCOMPARE(ok->icon().pixmap(ok->iconSize()).height(), scaling.Scale(16));
    }

    void autoSizedLabelsKeepTheirEdge() {
        QLabel *left = static_cast<QLabel *>(WidgetOf(MainScreen->lLeft));
        QLabel *right = static_cast<QLabel *>(WidgetOf(MainScreen->lRight));
        const int leftEdge = left->x();
        const int rightEdge = right->x() + right->width();
        MainScreen->lLeft->SetCaption("Гораздо более длинный текст");
        MainScreen->lRight->SetCaption("Гораздо более длинный текст");
        const int wide = left->fontMetrics().horizontalAdvance(left->text());
        QCOMPARE(left->x(), leftEdge);
        QCOMPARE(left->width(), wide);
        QCOMPARE(right->x() + right->width(), rightEdge);
        QCOMPARE(right->width(), wide);
    }

    void carriageReturnStartsANewLine() {
        MainScreen->lLeft->SetCaption(AnsiString("первая") + CR + "вторая");
        QLabel *label = static_cast<QLabel *>(WidgetOf(MainScreen->lLeft));
        QCOMPARE(label->text(), QString::fromUtf8("первая\nвторая"));
        QVERIFY(label->height() >= label->sizeHint().height());
        QVERIFY(label->height() > label->fontMetrics().height() * 3 / 2);
        QCOMPARE(MainScreen->lLeft->Caption(), AnsiString("первая") + CR + "вторая");
    }

    void controlsSpeakToScreenReaders() {
        QAccessibleInterface *label =
            QAccessible::queryAccessibleInterface(WidgetOf(MainScreen->lLeft));
        QVERIFY(label != nullptr);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), QString::fromUtf8("Слева"));
        QAccessibleInterface *button =
            QAccessible::queryAccessibleInterface(WidgetOf(MainScreen->bOther));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString::fromUtf8("Другая"));
    }

    void okStyleButtonIsDefaultWithStockImage() {
        auto *ok = static_cast<QPushButton *>(WidgetOf(MainScreen->bbOk));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QVERIFY(!ok->icon().isNull());
        QVERIFY(static_cast<QPushButton *>(WidgetOf(MainScreen->bOther))->icon().isNull());
        QCOMPARE(MainScreen->DefaultButton(), MainScreen->bbOk);
    }

    // The screens were first activated in init(); tab order 0 got the focus then.
    void firstActivationFocusesTabOrderZero() {
        TTestScreen screen("Ещё один");
        screen.Show();
        QTRY_VERIFY(WindowOf(&screen)->isActiveWindow());
        QCOMPARE(focusOf(&screen), WidgetOf(screen.bbOk));
    }

    void tabAndShiftTabCycleTheTabStops() {
        WidgetOf(MainScreen->bbOk)->setFocus();
        const std::vector<QWidget *> cycle = {WidgetOf(MainScreen->bOther),
                                              WidgetOf(MainScreen->mEditable),
                                              WidgetOf(MainScreen->bbOk)};
        for (QWidget *expected : cycle) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), WidgetOf(MainScreen->mEditable));
    }

    void enterPressesTheFocusedButton() {
        WidgetOf(MainScreen->bOther)->setFocus();
        const int ok = MainScreen->OkPresses;
        const int other = MainScreen->OtherPresses;
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Enter);
        QCOMPARE(MainScreen->OtherPresses, other + 2);
        QCOMPARE(MainScreen->OkPresses, ok);
    }

    void enterInAControlThatDoesNotTakeItPressesTheOkButton() {
        WidgetOf(MainScreen->mReadOnly)->setFocus();
        const int ok = MainScreen->OkPresses;
        pressKey(Qt::Key_Return);
        QCOMPARE(MainScreen->OkPresses, ok + 1);
        QCOMPARE(MainScreen->mReadOnly->Text(), AnsiString("только для чтения"));
    }

    // A hidden screen's text boxes get their lines when it is first shown; until then the layer
    // still answers them, and the shown boxes hold them as designed.
    void aMemoAnswersItsLinesBeforeAndAfterItsScreenFirstShows() {
        TTestScreen screen("Новый");
        QCOMPARE(screen.mReadOnly->Text(), AnsiString("только для чтения"));
        screen.Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(&screen)));
        const auto shown = [](const TMemo *memo) {
            return static_cast<QPlainTextEdit *>(WidgetOf(memo))->toPlainText();
        };
        QCOMPARE(shown(screen.mReadOnly), QString::fromUtf8("только для чтения"));
        QCOMPARE(shown(screen.mEditable), QString::fromUtf8("строка"));
    }

    void enterInAnEditableMemoInsertsALineBreak() {
        WidgetOf(MainScreen->mEditable)->setFocus();
        static_cast<QPlainTextEdit *>(WidgetOf(MainScreen->mEditable))
            ->moveCursor(QTextCursor::End);
        const int ok = MainScreen->OkPresses;
        pressKey(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("more"));
        QCOMPARE(MainScreen->OkPresses, ok);
        QCOMPARE(static_cast<QPlainTextEdit *>(WidgetOf(MainScreen->mEditable))->toPlainText(),
                 QString::fromUtf8("строка\nmore"));
    }

    void escapePressesNothing() {
        for (QWidget *focus : {WidgetOf(MainScreen->bbOk), WidgetOf(MainScreen->mReadOnly)}) {
            focus->setFocus();
            const int ok = MainScreen->OkPresses;
            pressKey(Qt::Key_Escape);
            QCOMPARE(MainScreen->OkPresses, ok);
            QVERIFY(MainScreen->Visible());
        }
    }

    // A held key can still be on its way to a screen that has just been hidden.
    void aKeyForAHiddenScreenPressesNothing() {
        SecondScreen->Hide();
        const int other = SecondScreen->OtherPresses;
        const int ok = SecondScreen->OkPresses;
        QTest::keyClick(WidgetOf(SecondScreen->bOther), Qt::Key_Return);
        QTest::keyClick(WidgetOf(SecondScreen->bOther), Qt::Key_Space);
        QCOMPARE(SecondScreen->OtherPresses, other);
        QCOMPARE(SecondScreen->OkPresses, ok);
    }

    void eachScreenRemembersItsLastFocusedControl() {
        SecondScreen->Show();
        QTRY_VERIFY(WindowOf(SecondScreen)->isActiveWindow());
        WidgetOf(SecondScreen->bbOk)->setFocus();
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusOf(SecondScreen), WidgetOf(SecondScreen->bOther));
        SecondScreen->Hide();
        MainScreen->Show();
        QTRY_VERIFY(WindowOf(MainScreen)->isActiveWindow());
        SecondScreen->Show();
        QTRY_VERIFY(WindowOf(SecondScreen)->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), WidgetOf(SecondScreen->bOther));
    }

    void anErrorInAHandlerIsShownAndTheProgramGoesOn() {
        bool restRan = false;
        MainScreen->bOther->OnClick = [&restRan] {
            throw Exception("Принтер не отвечает");
            restRan = true;
        };
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Closes the box whenever it opens; should none open, the click returns and the checks
        // below fail, rather than the test waiting on a box that nothing closes.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            closer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        closer.start(10);
        click(MainScreen->bOther);
        closer.stop();
        QCOMPARE(title, QStringLiteral("tst_form"));
        QCOMPARE(text, QString::fromUtf8("Принтер не отвечает."));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(!restRan);
        QVERIFY(MainScreen->Visible());
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a full stop") << "Printer selected is not valid"
                                                 << "Printer selected is not valid.";
        QTest::newRow("Cyrillic letter gets one") << "Нет принтера"
                                                  << "Нет принтера.";
        QTest::newRow("full stop kept") << "Done."
                                        << "Done.";
        QTest::newRow("signs before the full stop kept") << "Stop!"
                                                         << "Stop!";
        QTest::newRow("closing bracket kept") << "(see above)"
                                              << "(see above)";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(AnsiString::FromUtf8(message.toStdString())).ToUtf8(),
                 shown.toStdString());
    }

    void taskBarName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("directory dropped") << "/usr/bin/Anxiety"
                                           << "Anxiety";
        QTest::newRow("rest lowered") << "./DEPRESSION"
                                      << "Depression";
        QTest::newRow("first character kept") << "anxiety"
                                              << "anxiety";
        QTest::newRow("extension dropped") << "C:/Programs/Depression.exe"
                                           << "Depression";
    }
    void taskBarName() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(TaskBarName(path.toStdString()).ToUtf8(), name.toStdString());
    }

    void textsAreWindows1251() {
        QCOMPARE(AnsiString("№").Bytes(), std::string("\xB9"));
        QCOMPARE(AnsiString("—").Bytes(), std::string("\x97"));
        QCOMPARE(AnsiString("Ая").Bytes(), std::string("\xC0\xFF"));
        QCOMPARE((AnsiString("Пункт № ") + IntToStr(21)).ToUtf8(), std::string("Пункт № 21"));
    }

    // Texts are converted from UTF-8 without the toolkit's decoder where they are well formed;
    // every text, well formed or not, must come out as the decoder's conversion would have it.
    void utf8ConvertsAsTheToolkitsDecoderWould_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ASCII with a line break") << QByteArray("Ok\r\n1. ");
        QTest::newRow("Cyrillic alphabet")
            << QByteArray("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя "
                          "ЂЃѓЉЊЌЋЏђљњќћџЎўЈҐЄЇІіґєјЅѕї");
        QTest::newRow("signs in three bytes") << QByteArray("Пункт № 21 — «…» €");
        QTest::newRow("character the page lacks") << QByteArray("日本 ü");
        QTest::newRow("ignorable joiner and mark") << QByteArray("a\u200Db\u200Ec\uFEFF");
        QTest::newRow("four bytes") << QByteArray("smile \xF0\x9F\x98\x80!");
        QTest::newRow("lone continuation byte") << QByteArray("a\x80"
                                                              "b");
        QTest::newRow("cut-off sequence at the end") << QByteArray("ая\xD0");
        QTest::newRow("cut-off sequence inside") << QByteArray("\xE2\x84"
                                                               "x");
        QTest::newRow("overlong two bytes") << QByteArray("\xC0\x80\xC1\xBF");
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80"
                                                 "z");
        QTest::newRow("invalid lead bytes") << QByteArray("\xF8\xFF\xFE");
        QTest::newRow("embedded NUL") << QByteArray("a\0б", 4);
    }
    void utf8ConvertsAsTheToolkitsDecoderWould() {
        QFETCH(QByteArray, utf8);
        const std::string bytes = utf8.toStdString();
        QCOMPARE(AnsiString::FromUtf8(bytes).Bytes(), fromQString(QString::fromUtf8(utf8)).Bytes());
        if (!bytes.empty() && bytes.find('\0') == std::string::npos)
            QCOMPARE(AnsiString(bytes.c_str()).Bytes(),
                     fromQString(QString::fromUtf8(utf8)).Bytes());
    }

    // The layer's own table must convert as the platform's converter (ICU) does: a wrong entry
    // would show or store another character.
    void codePageAgreesWithThePlatformConverter() {
        QStringDecoder decoder("windows-1251");
        for (int byte = 0; byte < 256; ++byte) {
            const char bytes[] = {static_cast<char>(byte)};
            QCOMPARE(toQString(AnsiString::FromBytes(std::string(bytes, 1))),
                     decoder(QByteArrayView(bytes, 1)));
        }
        QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
        for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
            if (QChar::isSurrogate(codePoint))
                continue;
            const QString text = QString::fromUcs4(&codePoint, 1) + QLatin1Char('A');
            const QByteArray expected = encoder(text);
            const std::string bytes = fromQString(text).Bytes();
            if (QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())) != expected)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(codePoint, 4, 16, QLatin1Char('0'))));
        }
        // Halves of surrogate pairs on their own, written H (high) and L (low) in the rows: each
        // is the substitute byte (? in the rows), but a high half that ends the text is dropped.
        const auto withHalves = [](QString text) {
            return text.replace(u'H', QChar(0xD800)).replace(u'L', QChar(0xDC00));
        };
        const std::pair<QString, QByteArray> halves[] = {
            {"AHB", "A?B"}, {"ALB", "A?B"}, {"ALHB", "A??B"}, {"HB", "?B"},
            {"LB", "?B"},   {"AL", "A?"},   {"AH", "A"},
        };
        for (const auto &[rowText, rowBytes] : halves) {
            const QString text = withHalves(rowText);
            const QByteArray bytes = QByteArray::fromStdString(fromQString(text).Bytes());
            QCOMPARE(bytes, QByteArray(rowBytes).replace('?', '\x1A'));
            QCOMPARE(bytes, encoder(text));
        }
    }

private:
    std::function<void()> otherHandler_;
};

FORMS_TEST_MAIN(TestForm, CreateTestScreens)
#include "tst_form.moc"
