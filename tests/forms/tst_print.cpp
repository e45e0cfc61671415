// SPDX-License-Identifier: MIT
// The printing layer against a spooler of the tests' own: dialog, copies, chosen printer, text
// placement and font, and the failures of the printing system.
#include "forms/Exception.h"
#include "forms/print/Printers.h"
#include "tests/support/CupsSpooler.h"
#include "tests/support/FormsTest.h"
#include "tests/support/PrintTest.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>

namespace {

TForm *Owner = nullptr;

// What the dialog's printer tells about the page: its resolution and where the printable area
// starts on the paper, in device pixels.
struct Page {
    int Resolution = 0;
    QPoint Origin;
};

// Opens the dialog and accepts it with the copies and printer given (none: as offered).
bool acceptDialog(TPrintDialog &dialog, int copies = 0, const QString &printer = {},
                  Page *page = nullptr) {
    const Act confirm = whenPrintDialogOpens([=](QPrintDialog *shown) {
        if (!printer.isEmpty())
            choosePrinter(shown, printer);
        if (copies > 0)
            chooseCopies(shown, copies);
        if (page != nullptr) {
            page->Resolution = shown->printer()->resolution();
            page->Origin = shown->printer()->pageRect(QPrinter::DevicePixel).topLeft().toPoint();
        }
        shown->accept();
    });
    const bool accepted = dialog.Execute();
    confirm->Disarmed = true;
    return accepted;
}

// A line printed with the dialog's choice; beforeEnd, if given, runs as the page is done, before
// the job goes to the spooler.
void printLine(TPrintDialog &dialog, const AnsiString &text,
               const std::function<void()> &beforeEnd = {}) {
    TPrinter printer;
    printer.SelectFrom(dialog);
    printer.SetCopies(dialog.Copies);
    printer.BeginDoc("");
    printer.Canvas().TextOut(10, 10, text);
    if (beforeEnd)
        beforeEnd();
    printer.EndDoc();
}

const char *const kNoDefault = "There is no default printer currently selected";
const char *const kUnreachable = "Нет связи с диспетчером печати";
const char *const kSilent = "Диспетчер печати не отвечает";
const char *const kNotAccepting = "Принтер не принимает задания";
const char *const kEnding = "Печать прервана: программа завершается";
const char *const kPaused =
    "Принтер приостановлен. Ключ будет напечатан, когда работа принтера возобновится.";

enum Moment { BeforeTheDialog, WhileTheDialogIsOpen, AtOk, DuringTheJob };
const std::pair<const char *, Moment> kMoments[] = {
    {"before the dialog", BeforeTheDialog},
    {"while the dialog is open", WhileTheDialogIsOpen},
    {"at OK", AtOk},
    {"during the job", DuringTheJob}};

// The spooler stopped by stop at a moment around the print dialog: before it opens, while it is
// open (as the person chooses the printers given there, each of which the dialog asks the
// spooler about) or at its OK, which the act returned then presses. During the job is the
// print's own moment.
Act stopSpoolerAt(Moment moment, const std::function<void()> &stop,
                  const QStringList &chosenWhileOpen) {
    if (moment == BeforeTheDialog)
        stop();
    return whenPrintDialogOpens([=](QPrintDialog *shown) {
        if (moment == WhileTheDialogIsOpen) {
            stop();
            for (const QString &printer : chosenWhileOpen)
                choosePrinter(shown, printer);
        }
        if (moment == AtOk)
            stop();
        shown->accept();
    });
}

enum Fault { NoDefault, Stopped, Nowhere, Silent, SilentAfterDocument, Rejecting };
enum When { DialogOpened, DialogReopened, CopiesSet, CopiesSetWithNoPrinterChosen, PageDrawn };

void breakSpooler(Fault fault) {
    switch (fault) {
    case NoDefault:
        Spooler->ClearDefault();
        break;
    case Stopped:
        Spooler->Stop();
        break;
    case Nowhere:
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
        break;
    case Silent:
        Spooler->Silence();
        break;
    case SilentAfterDocument:
        Spooler->HoldAnswersAfterDocuments();
        break;
    case Rejecting:
        Spooler->Reject("test");
        break;
    }
}

void mendSpooler(Fault fault, const QByteArray &server) {
    Spooler->Release();
    qputenv("CUPS_SERVER", server);
    Spooler->Start();
    if (fault == NoDefault)
        Spooler->SetDefault("test");
    if (fault == Rejecting)
        Spooler->Accept("test");
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QVERIFY2(addTestQueues(*Spooler), Spooler->Error().c_str());
        Owner->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Owner)));
    }

    // No dialog or box may be left open: one would hang the test.
    void cleanup() { QCOMPARE(modalWindowsLeftOpen(), 0); }

    // First, while no dialog has opened: the toolkit's translations must not come with start-up,
    // and must come with the print dialog, whose title, buttons and options part are Russian.
    void theToolkitsTranslationsComeWithThePrintDialog() {
        const auto print = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
        QCOMPARE(print(), QStringLiteral("Print"));
        TPrintDialog dialog(Owner);
        QString title;
        QStringList buttons;
        whenPrintDialogOpens([&](QPrintDialog *shown) {
            title = shown->windowTitle();
            for (const auto *button : shown->findChildren<QAbstractButton *>())
                buttons << button->text().remove(QLatin1Char('&'));
            shown->reject();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(title, QString::fromUtf8("Печать"));
        for (const char *text : {"Отмена", "Свойства"})
            QVERIFY2(buttons.contains(QString::fromUtf8(text)), qPrintable(buttons.join(", ")));
        QVERIFY2(!buttons.contains(QStringLiteral("Cancel")), qPrintable(buttons.join(", ")));
    }

    void textLandsAtItsPointInTheFont() {
        TPrintDialog dialog(Owner);
        Page page;
        QVERIFY(acceptDialog(dialog, 0, {}, &page));
        const auto before = Spooler->Jobs("test").size();
        int height = 0;
        {
            TPrinter printer;
            printer.SelectFrom(dialog);
            printer.SetCopies(dialog.Copies);
            printer.BeginDoc("");
            TCanvas &canvas = printer.Canvas();
            height = canvas.TextHeight("A");
            canvas.TextOut(10, 10, "Вопрос ");
            canvas.TextOut(10 + canvas.TextWidth("Вопрос ") + 700, 10 + 5 * height, "Ответ");
            printer.EndDoc();
        }
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        const std::string file = Spooler->Jobs("test").back().File;
        QCOMPARE(pdfPages(file), 1);
        QVERIFY(pdfLayoutText(file).contains(
            QRegularExpression(QString::fromUtf8("^Вопрос\\s+\\n(\\s*\\n)*\\s+Ответ\\s*$"))));

        // 8 points at the printer's resolution, in the face standing in for "MS Sans Serif".
        QVERIFY(page.Resolution >= 300);
        const int pixels = (8 * page.Resolution + 36) / 72;
        QVERIFY(height > pixels && height < pixels * 3 / 2);
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {QString::fromStdString(file)});
        QVERIFY(fonts.waitForFinished());
        QVERIFY(fonts.readAllStandardOutput().contains("LiberationSans"));

        // The point given is the top-left corner of the text cell, counted from the printable
        // area; the words' boxes start there to within a pixel or two of the face's ascent.
        const std::vector<PdfWord> words = pdfWords(file);
        QCOMPARE(words.size(), std::size_t(2));
        const auto devicePixels = [&](double points, int origin) {
            return qRound(points * page.Resolution / 72.0) - origin;
        };
        QVERIFY(qAbs(devicePixels(words[0].XMin, page.Origin.x()) - 10) <= 2);
        QVERIFY(qAbs(devicePixels(words[0].YMin, page.Origin.y()) - 10) <= height / 10);
        QVERIFY(qAbs(devicePixels(words[1].YMin, page.Origin.y()) - (10 + 5 * height)) <=
                height / 10);
        QVERIFY(qAbs((words[0].YMax - words[0].YMin) * page.Resolution / 72.0 - height) <=
                height / 10);
    }

    void copiesChosenInTheDialogReachTheSpooler_data() {
        QTest::addColumn<int>("copies");
        QTest::newRow("one copy") << 1;
        QTest::newRow("three copies") << 3;
    }
    void copiesChosenInTheDialogReachTheSpooler() {
        QFETCH(int, copies);
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog, copies));
        QCOMPARE(dialog.Copies, copies);
        const auto before = Spooler->Jobs("test").size();
        printLine(dialog, "Копии");
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        QCOMPARE(Spooler->Jobs("test").back().Copies, copies);
    }

    void printsOnThePrinterChosenInTheDialog() {
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog, 0, QStringLiteral("other")));
        const auto onDefault = Spooler->Jobs("test").size();
        const auto onOther = Spooler->Jobs("other").size();
        printLine(dialog, "Другой");
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("other").size(), onOther + 1, 20000);
        QVERIFY(pdfLayoutText(Spooler->Jobs("other").back().File)
                    .contains(QString::fromUtf8("Другой")));
        QCOMPARE(Spooler->Jobs("test").size(), onDefault);

        // The dialog keeps the choice for its next opening.
        QString offered;
        const Act look = whenPrintDialogOpens([&](QPrintDialog *shown) {
            offered = shown->printer()->printerName();
            shown->reject();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(offered, QStringLiteral("other"));
    }

    // The default printer gone while another stays: the printer chosen in the dialog prints.
    void printsOnTheChosenPrinterWithNoDefault_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("default cleared") << false;
        QTest::newRow("default queue removed") << true;
    }
    void printsOnTheChosenPrinterWithNoDefault() {
        QFETCH(bool, removed);
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog));
        if (removed)
            Spooler->RemoveQueue("test");
        else
            Spooler->ClearDefault();
        // The default queue is back for the tests after, whatever this one finds.
        const auto restore = qScopeGuard([removed] {
            if (removed)
                Spooler->AddQueue("test");
            Spooler->SetDefault("test");
        });
        const auto onOther = Spooler->Jobs("other").size();
        QString failure;
        try {
            QVERIFY(acceptDialog(dialog, 0, QStringLiteral("other")));
            printLine(dialog, "Другой");
        } catch (const Exception &error) {
            failure = QString::fromStdString(error.Message().ToUtf8());
        }
        QCOMPARE(failure, QString());
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("other").size(), onOther + 1, 20000);
    }

    // What is set in the printer's properties beyond the paper (its job options, as the
    // toolkit's print engine keeps them) goes with the job.
    void optionsSetInThePrintersPropertiesGoWithTheJob() {
        TPrintDialog dialog(Owner);
        const Act confirm = whenPrintDialogOpens([](QPrintDialog *shown) {
            chooseBilling(shown, QStringLiteral("ward-7"));
            shown->accept();
        });
        QVERIFY(dialog.Execute());
        QVERIFY(confirm->Ran);
        const auto before = Spooler->Jobs("test").size();
        printLine(dialog, "Счёт");
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        QVERIFY2(Spooler->Jobs("test").back().Options.find("ward-7") != std::string::npos,
                 Spooler->Jobs("test").back().Options.c_str());
    }

    // A spooler that pauses (stopped, then going on after a few seconds) at any moment of a
    // print prints it exactly once, and nothing is said.
    void aSpoolerThatPausesLosesNoPrint_data() {
        QTest::addColumn<int>("moment");
        QTest::addColumn<int>("pause");
        for (const auto &[name, moment] : kMoments)
            for (const int seconds : {2, 5})
                QTest::addRow("%s, %d s", name, seconds) << int(moment) << seconds * 1000;
    }
    void aSpoolerThatPausesLosesNoPrint() {
        if (!qEnvironmentVariableIsSet("FORMS_TEST_ALONE"))
            QSKIP("takes half a minute: run alone, as forms.print.pauses");
        QFETCH(int, moment);
        QFETCH(int, pause);
        const std::chrono::milliseconds stopped(pause);
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog));
        QTRY_VERIFY(Spooler->Idle());
        const auto before = Spooler->Jobs("test").size();
        const auto pauseSpooler = [stopped] { Spooler->FreezeFor(stopped); };
        const Act confirm = stopSpoolerAt(Moment(moment), pauseSpooler,
                                          {QStringLiteral("other"), QStringLiteral("test")});
        QString failure;
        try {
            QVERIFY(dialog.Execute());
            printLine(dialog, "Пауза", [&] {
                if (moment == DuringTheJob)
                    pauseSpooler();
            });
        } catch (const Exception &error) {
            failure = QString::fromStdString(error.Message().ToUtf8());
        }
        Spooler->Thaw();
        QVERIFY(confirm->Ran);
        QCOMPARE(failure, QString());
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        QTRY_VERIFY(Spooler->Idle());
        QCOMPARE(Spooler->Jobs("test").size(), before + 1);
        QVERIFY(
            pdfLayoutText(Spooler->Jobs("test").back().File).contains(QString::fromUtf8("Пауза")));
    }

    // A spooler stopped for good is given up, the dialog closed, and said not to answer: within
    // a bound where the print dialog holds the screens' thread, and outside it while the screens
    // go on.
    void aSpoolerStoppedForGoodIsGivenUpWithinItsBound_data() {
        QTest::addColumn<int>("moment");
        for (const auto &[name, moment] : kMoments)
            QTest::newRow(name) << int(moment);
    }
    void aSpoolerStoppedForGoodIsGivenUpWithinItsBound() {
        if (!qEnvironmentVariableIsSet("FORMS_TEST_ALONE"))
            QSKIP("takes a minute: run alone, as forms.print.pauses");
        QFETCH(int, moment);
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog));
        QTRY_VERIFY(Spooler->Idle());
        const auto before = Spooler->Jobs("test").size();
        const Act confirm =
            stopSpoolerAt(Moment(moment), [] { Spooler->Freeze(); }, {QStringLiteral("other")});
        QString failure;
        QElapsedTimer given;
        const StallMeter stalls;
        try {
            given.start();
            if (dialog.Execute())
                printLine(dialog, "Стоп", [&] {
                    if (moment == DuringTheJob) {
                        Spooler->Freeze();
                        given.start();
                    }
                });
        } catch (const Exception &error) {
            failure = QString::fromStdString(error.Message().ToUtf8());
        }
        const qint64 elapsed = given.elapsed();
        const qint64 stall = stalls.Longest();
        Spooler->Thaw();
        qInfo("the message came after %lld ms; the screens' longest stall was %lld ms", elapsed,
              stall);
        QVERIFY(confirm->Ran || moment == BeforeTheDialog);
        QCOMPARE(failure, QString::fromUtf8(kSilent));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY2(elapsed < 20000, qPrintable(QString::number(elapsed)));
        // Outside the toolkit's dialog the screens are never held.
        if (moment == BeforeTheDialog || moment == DuringTheJob)
            QVERIFY2(stall < 1000, qPrintable(QString::number(stall)));
        QTRY_VERIFY(Spooler->Idle());
        QCOMPARE(Spooler->Jobs("test").size(), before);
    }

    // A job for a paused printer waits there: an information box says so, and the job prints
    // once the printer is resumed.
    void aPausedPrinterIsToldOf() {
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog, 0, QStringLiteral("test")));
        const auto before = Spooler->Jobs("test").size();
        Spooler->Pause("test");
        // The queue prints again for the tests after, whatever this one finds.
        const auto resume = qScopeGuard([] { Spooler->Resume("test"); });
        QString shown;
        int icon = QMessageBox::NoIcon;
        QString title;
        const Act box = whenMessageBoxOpens(&shown, &icon, &title);
        printLine(dialog, "Пауза");
        box->Disarmed = true;
        QCOMPARE(shown, QString::fromUtf8(kPaused));
        QCOMPARE(icon, int(QMessageBox::Information));
        // Shown as the layer's other boxes are, with the program's title.
        QCOMPARE(title, QString::fromStdString(Application->Title().ToUtf8()));
        QVERIFY(!title.isEmpty());
        QCOMPARE(Spooler->Jobs("test").size(), before);
        Spooler->Resume("test");
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
    }

    // A saved preset of the user's default printer (an instance with two copies) is what the
    // dialog offers, and what is printed.
    void theUsersSavedPresetIsPrinted() {
        const QString options =
            writeUserCupsFile(QStringLiteral("lpoptions"), "Default other/draft copies=2\n");
        QVERIFY(!options.isEmpty());
        const auto onOther = Spooler->Jobs("other").size();
        TPrintDialog dialog(Owner);
        const bool accepted = acceptDialog(dialog);
        if (accepted)
            printLine(dialog, "Черновик");
        QFile::remove(options);
        QVERIFY(accepted);
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("other").size(), onOther + 1, 20000);
        QCOMPARE(Spooler->Jobs("other").back().Copies, 2);
    }

    void cancellingTheDialogReportsIt() {
        TPrintDialog dialog(Owner);
        const Act cancel = whenPrintDialogOpens([](QPrintDialog *shown) { shown->reject(); });
        QVERIFY(!dialog.Execute());
    }

    void failuresOfThePrintingSystem_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("when");
        QTest::addColumn<QString>("message");
        const auto row = [](const char *name, Fault fault, When when, const char *message) {
            QTest::newRow(name) << int(fault) << int(when) << QString::fromUtf8(message);
        };
        row("no default printer, dialog opened", NoDefault, DialogOpened, kNoDefault);
        row("no default printer, copies set with no printer chosen", NoDefault,
            CopiesSetWithNoPrinterChosen, kNoDefault);
        row("spooler stopped, dialog opened", Stopped, DialogOpened, kUnreachable);
        row("spooler stopped, dialog opened again", Stopped, DialogReopened, kUnreachable);
        row("spooler stopped, copies set", Stopped, CopiesSet, kUnreachable);
        row("spooler stopped, page drawn", Stopped, PageDrawn, kUnreachable);
        row("spooler address leads nowhere, dialog opened", Nowhere, DialogOpened, kUnreachable);
        row("spooler silent, dialog opened", Silent, DialogOpened, kSilent);
        row("spooler silent, copies set", Silent, CopiesSet, kSilent);
        row("spooler silent, page drawn", Silent, PageDrawn, kSilent);
        row("spooler silent after the document", SilentAfterDocument, PageDrawn, kSilent);
        row("queue not accepting jobs, page drawn", Rejecting, PageDrawn, kNotAccepting);
    }
    void failuresOfThePrintingSystem() {
        QFETCH(int, fault);
        QFETCH(int, when);
        QFETCH(QString, message);
        TPrintDialog dialog(Owner);
        if (when != DialogOpened && when != CopiesSetWithNoPrinterChosen)
            QVERIFY(acceptDialog(dialog));
        const auto before = Spooler->Jobs("test").size();
        const QByteArray server = qgetenv("CUPS_SERVER");

        // The screens' event loop goes on while the spooler is waited for.
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
        ticking.start(20);
        QString failure;
        {
            TPrinter printer;
            try {
                if (when == PageDrawn) {
                    printer.SelectFrom(dialog);
                    printer.SetCopies(dialog.Copies);
                    printer.BeginDoc("");
                    printer.Canvas().TextOut(10, 10, "Страница");
                }
                breakSpooler(Fault(fault));
                if (when == DialogOpened || when == DialogReopened)
                    dialog.Execute();
                if (when != PageDrawn) {
                    if (when != CopiesSetWithNoPrinterChosen)
                        printer.SelectFrom(dialog);
                    printer.SetCopies(dialog.Copies);
                    printer.BeginDoc("");
                }
                printer.EndDoc();
            } catch (const Exception &error) {
                failure = QString::fromStdString(error.Message().ToUtf8());
            }
        }
        ticking.stop();
        mendSpooler(Fault(fault), server);
        QCOMPARE(failure, message);
        if (fault == Silent)
            QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QCOMPARE(Spooler->Jobs("test").size(), before);

        // Once the spooler is mended, the same dialog prints again.
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QVERIFY(acceptDialog(dialog));
        printLine(dialog, "Снова");
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
    }

    // An end from outside while the spooler is silent ends the wait at once, with nothing
    // printed. It ends the application, so it runs in a process of its own
    // (forms.print.endFromOutside), and is skipped beside the others.
    void anEndFromOutsideEndsTheWaitForTheSpooler() {
        if (!qEnvironmentVariableIsSet("FORMS_TEST_ALONE"))
            QSKIP("ends the application: run alone, as forms.print.endFromOutside");
        TPrintDialog dialog(Owner);
        QVERIFY(acceptDialog(dialog));
        Spooler->Silence();
        QTimer::singleShot(200, [] { ::raise(SIGTERM); });
        QString failure;
        try {
            TPrinter printer;
            printer.SelectFrom(dialog);
            printer.SetCopies(dialog.Copies);
        } catch (const Exception &error) {
            failure = QString::fromStdString(error.Message().ToUtf8());
        }
        Spooler->Start();
        QVERIFY(Application->Terminated());
        QCOMPARE(failure, QString::fromUtf8(kEnding));
    }
};

namespace {

// The one screen the print dialog and the error box open over.
void createOwner() {
    Application->CreateForm(Owner, TFormDesign{300, 120, "Печать"});
}

} // namespace

SPOOLER_TEST_MAIN(TestPrint, createOwner)

#include "tst_print.moc"
