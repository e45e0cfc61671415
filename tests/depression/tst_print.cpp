// SPDX-License-Identifier: MIT
// The printed key: its rows read back from the spooler, copies and the printer chosen in the
// dialog, cancelling, and the error box when the printing system fails.
#include "depression/More.h"
#include "depression/program.h"
#include "tests/support/CupsSpooler.h"
#include "tests/support/DepressionScreens.h"
#include "tests/support/FormsTest.h"
#include "tests/support/PrintTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

namespace {

enum Fault { StoppedAfterDialog, Silent, Rejecting };
enum Reach { OnTheSocket, OverTcpInCupsServer, OverTcpInClientConf };

// Where the printable area starts on the paper and the printer's resolution.
struct Page {
    int Resolution = 0;
    QPointF Origin;
    // Points from the paper's top-left as printer device pixels from the printable area's.
    double X(double points) const { return points * Resolution / 72.0 - Origin.x(); }
    double Y(double points) const { return points * Resolution / 72.0 - Origin.y(); }
};

// Presses "Печать" and confirms the dialog with the copies, printer and paper given; true when
// the dialog opened.
bool printKey(int copies = 0, const QString &printer = {}, Page *page = nullptr,
              const QString &paper = {}) {
    const Act confirm = whenPrintDialogOpens([=](QPrintDialog *dialog) {
        if (!printer.isEmpty())
            choosePrinter(dialog, printer);
        if (copies > 0)
            chooseCopies(dialog, copies);
        if (!paper.isEmpty())
            choosePaper(dialog, paper);
        if (page != nullptr) {
            page->Resolution = dialog->printer()->resolution();
            page->Origin = dialog->printer()->pageRect(QPrinter::DevicePixel).topLeft();
        }
        dialog->accept();
    });
    click(Form4->bPrint);
    confirm->Disarmed = true;
    return confirm->Ran;
}

// The dialog keeps the printer and paper last chosen in it: back to the default queue and its
// A4, where the tests print that name none.
void backToTheDefaultQueue() {
    const auto onDefault = Spooler->Jobs("test").size();
    printKey(1, QStringLiteral("test"), nullptr, QStringLiteral("A4"));
    QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), onDefault + 1, 20000);
}

// The words of the printed page whose text is exactly the one given.
std::vector<PdfWord> wordsOf(const std::vector<PdfWord> &words, const QString &text) {
    std::vector<PdfWord> found;
    for (const PdfWord &word : words)
        if (word.Text == text)
            found.push_back(word);
    return found;
}

// The last word printed on the row that starts at the word given.
PdfWord lastOnRow(const std::vector<PdfWord> &words, const PdfWord &first) {
    PdfWord last = first;
    for (const PdfWord &word : words)
        if (qAbs(word.YMin - first.YMin) < 0.5 && word.XMax > last.XMax)
            last = word;
    return last;
}

// The rows as read: the header, the 20 entries with leaders and answers, score, level.
bool hasEveryRow(const std::string &file) {
    QStringList rows = pdfLayoutText(file).split(u'\n');
    rows.removeIf([](const QString &row) { return row.trimmed().isEmpty(); });
    [&] {
        QCOMPARE(rows.size(), 23);
        QVERIFY2(
            QRegularExpression(QString::fromUtf8("^Вопрос\\s+Ответ$")).match(rows[0]).hasMatch(),
            qPrintable(rows[0]));
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
            const QRegularExpression entry(
                QStringLiteral("^\\s*%1\\. %2\\.+\\s+%3$")
                    .arg(itemNo)
                    .arg(QRegularExpression::escape(utf8(ItemTexts[itemNo - 1])))
                    .arg(kMixedRun[itemNo - 1]));
            QVERIFY2(entry.match(rows[itemNo]).hasMatch(), qPrintable(rows[itemNo]));
        }
        QCOMPARE(rows[21].trimmed(), QString::fromUtf8("Уровень Депрессии : %1").arg(TotalScore));
        QCOMPARE(rows[22].trimmed(), utf8(LevelText));
    }();
    return !QTest::currentTestFailed();
}

} // namespace

class TestPrintKey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QVERIFY2(addTestQueues(*Spooler), Spooler->Error().c_str());
    }

    // Each test starts on the key of the same run, shown anew: a print lays the answer column
    // out for the printer, a showing for the screen.
    void init() {
        Answers = kMixedRun;
        CurrentRun.ScoreAnswers();
        Form4->Hide();
        Form4->Show();
        QVERIFY(QTest::qWaitForWindowExposed(WindowOf(Form4)));
    }

    // No dialog or box may be left open: one would hang the test.
    void cleanup() { QCOMPARE(modalWindowsLeftOpen(), 0); }

    void theKeyIsPrintedOnOnePage() {
        const AnsiString list = Form4->ltext->Caption();
        const AnsiString answers = Form4->lres->Caption();
        const int screenColumn = Form4->AnswerColumn();
        const auto before = Spooler->Jobs("test").size();
        Page page;
        // The dialog keeps the paper last chosen in it: this test's is the default queue's A4.
        printKey(0, QStringLiteral("test"), &page, QStringLiteral("A4"));
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        const std::string file = Spooler->Jobs("test").back().File;
        QCOMPARE(pdfPages(file), 1);

        QVERIFY(hasEveryRow(file));

        // The geometry in printer pixels: rows LineStep apart from the header at 10, item n at
        // n × LineStep + 60, the score at 23 × LineStep + 10, the level one LineStep below.
        const std::vector<PdfWord> words = pdfWords(file);
        const auto header = wordsOf(words, QString::fromUtf8("Вопрос"));
        const auto answerHeader = wordsOf(words, QString::fromUtf8("Ответ"));
        const auto score = wordsOf(words, QString::fromUtf8("Уровень"));
        QCOMPARE(header.size(), std::size_t(1));
        QCOMPARE(answerHeader.size(), std::size_t(1));
        QCOMPARE(score.size(), std::size_t(1));
        const double top = page.Y(header[0].YMin);
        QVERIFY(qAbs(top - 10) <= 3);
        QVERIFY(qAbs(page.X(header[0].XMin) - 10) <= 2);
        const auto firstItem = wordsOf(words, QStringLiteral("1."));
        const auto secondItem = wordsOf(words, QStringLiteral("2."));
        QCOMPARE(firstItem.size(), std::size_t(1));
        QCOMPARE(secondItem.size(), std::size_t(1));
        const double lineStep = page.Y(secondItem[0].YMin) - page.Y(firstItem[0].YMin);
        QVERIFY(qAbs(lineStep - 2 * page.Y(header[0].YMax) + 2 * top) <= lineStep / 10);
        QVERIFY(qAbs(page.Y(firstItem[0].YMin) - top - (lineStep + 50)) <= 1.5);
        QVERIFY(qAbs(page.Y(score[0].YMin) - top - 23 * lineStep) <= 1.5);
        QVERIFY(qAbs(page.Y(wordsOf(words, utf8(LevelText).section(u' ', 0, 0))[0].YMin) - top -
                     24 * lineStep) <= 1.5);

        // The answer column follows the printer's widths; every leader stops at it, within one
        // dot, and the answers stand to its right.
        const int column = Form4->AnswerColumn();
        QVERIFY(column != screenColumn);
        QVERIFY(qAbs(page.X(answerHeader[0].XMin) - (10 + column)) <= 2);
        for (int itemNo = 1; itemNo <= ItemCount; ++itemNo) {
            const auto number = wordsOf(words, QStringLiteral("%1.").arg(itemNo));
            QCOMPARE(number.size(), std::size_t(1));
            QVERIFY(qAbs(page.Y(number[0].YMin) - page.Y(firstItem[0].YMin) -
                         (itemNo - 1) * lineStep) <= 1.5);
            const PdfWord answer = lastOnRow(words, number[0]);
            QCOMPARE(answer.Text, QString::number(kMixedRun[itemNo - 1]));
            QVERIFY(page.X(answer.XMin) > 10 + column);
            PdfWord leader = number[0];
            for (const PdfWord &word : words)
                if (qAbs(word.YMin - number[0].YMin) < 0.5 && word.XMax < answer.XMin &&
                    word.XMax > leader.XMax)
                    leader = word;
            QVERIFY(leader.Text.endsWith(u'.'));
            const double end = page.X(leader.XMax) - 10;
            QVERIFY2(end > column && end <= column + lineStep / 4,
                     qPrintable(QStringLiteral("item %1 ends at %2, column %3")
                                    .arg(itemNo)
                                    .arg(end)
                                    .arg(column)));
        }

        // docs/screenshots.sh keeps the printed page for the README.
        if (const QString keep = qEnvironmentVariable("KEEP_PRINTED_KEY"); !keep.isEmpty()) {
            QFile::remove(keep);
            QVERIFY(QFile::copy(QString::fromStdString(file), keep));
        }

        // The screen still shows its own key.
        QCOMPARE(Form4->ltext->Caption(), list);
        QCOMPARE(Form4->lres->Caption(), answers);
        QVERIFY(Form4->Visible());
    }

    void threeCopiesChosenInTheDialogReachThePrinter() {
        const auto before = Spooler->Jobs("test").size();
        printKey(3);
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        QCOMPARE(Spooler->Jobs("test").back().Copies, 3);
    }

    void thePrinterChosenInTheDialogReceivesTheJob() {
        const auto onDefault = Spooler->Jobs("test").size();
        const auto onOther = Spooler->Jobs("other").size();
        printKey(1, QStringLiteral("other"));
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("other").size(), onOther + 1, 20000);
        QVERIFY(pdfLayoutText(Spooler->Jobs("other").back().File)
                    .contains(QString::fromUtf8("Уровень Депрессии")));
        QCOMPARE(Spooler->Jobs("test").size(), onDefault);
        backToTheDefaultQueue();
    }

    void cancellingPrintsNothingAndChangesNothing() {
        const AnsiString list = Form4->ltext->Caption();
        const AnsiString answers = Form4->lres->Caption();
        const int column = Form4->AnswerColumn();
        const auto before = Spooler->Jobs("test").size();
        const Act cancel = whenPrintDialogOpens([](QPrintDialog *dialog) { dialog->reject(); });
        click(Form4->bPrint);
        QVERIFY(cancel->Ran);
        QCOMPARE(Form4->ltext->Caption(), list);
        QCOMPARE(Form4->lres->Caption(), answers);
        QCOMPARE(Form4->AnswerColumn(), column);
        QVERIFY(Form4->Visible());
        // The next print is the only job the spooler has received since.
        printKey();
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
    }

    // On paper smaller than the key, the key is drawn smaller as a whole: every row, answer,
    // the score and the level stay on the page, in their proportions.
    void theWholeKeyIsOnEveryPaper_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("id");
        QTest::newRow("A6") << QStringLiteral("A6") << int(QPageSize::A6);
        QTest::newRow("B6") << QStringLiteral("B6") << int(QPageSize::B6);
        QTest::newRow("A5") << QStringLiteral("A5") << int(QPageSize::A5);
    }
    void theWholeKeyIsOnEveryPaper() {
        QFETCH(QString, paper);
        QFETCH(int, id);
        const auto before = Spooler->Jobs("test").size();
        printKey(1, QStringLiteral("test"), nullptr, paper);
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        const std::string file = Spooler->Jobs("test").back().File;
        QCOMPARE(pdfPages(file), 1);
        const QSizeF size = pdfPageSize(file);
        const QString off = offPaper(size, QPageSize::PageSizeId(id));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        QVERIFY(hasEveryRow(file));
        for (const PdfWord &word : pdfWords(file))
            QVERIFY2(word.XMin >= 0 && word.YMin >= 0 && word.XMax <= size.width() &&
                         word.YMax <= size.height(),
                     qPrintable(word.Text));
    }

    void failuresShowTheErrorBoxAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("beforeDocument");
        QTest::addColumn<QString>("message");
        QTest::newRow("spooler stopped after the dialog's OK")
            << int(StoppedAfterDialog) << true
            << QString::fromUtf8("Нет связи с диспетчером печати.");
        QTest::newRow("spooler silent")
            << int(Silent) << true << QString::fromUtf8("Диспетчер печати не отвечает.");
        QTest::newRow("queue not accepting jobs")
            << int(Rejecting) << false << QString::fromUtf8("Принтер не принимает задания.");
    }
    void failuresShowTheErrorBoxAndTheProgramGoesOn() {
        QFETCH(int, fault);
        QFETCH(bool, beforeDocument);
        QFETCH(QString, message);
        const int column = Form4->AnswerColumn();
        const auto before = Spooler->Jobs("test").size();
        if (fault == Silent)
            Spooler->Silence();
        if (fault == Rejecting)
            Spooler->Reject("test");

        // While the spooler is silent the key screen still answers a close.
        bool closedWhileWaiting = false;
        if (fault == Silent)
            QTimer::singleShot(500, [&closedWhileWaiting] {
                closeFromTitleBar(Form4);
                closedWhileWaiting = !Form4->Visible() && Form1->Visible();
            });
        QString shown;
        const Act box = whenMessageBoxOpens(&shown);
        if (fault == StoppedAfterDialog) {
            const Act confirm = whenPrintDialogOpens([](QPrintDialog *dialog) {
                Spooler->Stop();
                dialog->accept();
            });
            click(Form4->bPrint);
            confirm->Disarmed = true;
        } else {
            printKey();
        }
        box->Disarmed = true;
        QVERIFY(box->Ran);
        QCOMPARE(shown, message);
        if (beforeDocument)
            QCOMPARE(Form4->AnswerColumn(), column);
        if (fault == Silent) {
            QVERIFY(closedWhileWaiting);
            Form1->Hide();
            Form4->Show();
        }
        QVERIFY(Form4->Visible());

        Spooler->Start();
        Spooler->SetDefault("test");
        Spooler->Accept("test");
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QCOMPARE(Spooler->Jobs("test").size(), before);
        printKey(1, QStringLiteral("test"));
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
    }

    // "Печать" pressed while the spooler is slow to answer, then the key screen closed by the
    // window manager (Alt+F4 on a real display): the close is acted on at once, and no print
    // dialog opens once the spooler answers.
    void aWindowManagersCloseWhileTheSpoolerIsSlowIsActedOn() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager: depression.print.display runs it");
        Form1->Hide();
        Form4->Show();
        QTRY_VERIFY(WindowOf(Form4)->isActiveWindow());
        const Act opened = whenPrintDialogOpens([](QPrintDialog *dialog) { dialog->reject(); });
        QString shown;
        const Act box = whenMessageBoxOpens(&shown);
        Spooler->Freeze();
        QProcess closing;
        bool closedWhileWaiting = false;
        QTimer::singleShot(300, [&closing] {
            closing.start(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                           QStringLiteral("alt+F4")});
        });
        // The spooler answers once the close has been acted on, or at the deadline when it never
        // is: a fixed moment would fail whenever a loaded machine delivers the keys late.
        QTimer watch;
        const QDeadlineTimer deadline(20000);
        QObject::connect(&watch, &QTimer::timeout, [&watch, &closedWhileWaiting, deadline] {
            closedWhileWaiting = !Form4->Visible() && Form1->Visible();
            if (!closedWhileWaiting && !deadline.hasExpired())
                return;
            watch.stop();
            Spooler->Thaw();
        });
        watch.start(20);
        // The press returns once the spooler has answered: a dialog opened then has run by now.
        click(Form4->bPrint);
        opened->Disarmed = true;
        box->Disarmed = true;
        closing.waitForFinished();
        Spooler->Thaw();
        QCOMPARE(closing.exitCode(), 0);
        QVERIFY(closedWhileWaiting);
        QVERIFY(!opened->Ran);
        QVERIFY2(!box->Ran, qPrintable(shown));
        QVERIFY(!Form4->Visible());
        QVERIFY(Form1->Visible());
        Form1->Hide();
        Form4->Show();
    }

    // Nothing is staged anywhere: a print, a cancelled one and a failed one leave the temporary
    // and runtime folders as they were, even with no runtime folder, or one where no file can
    // be written (as on a full disk), and the spooler receives the whole key.
    void noFileIsLeftByAnyPrint_data() {
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("full runtime folder") << true;
        QTest::newRow("no runtime folder") << false;
    }
    void noFileIsLeftByAnyPrint() {
        QFETCH(bool, runtimeFolder);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        if (runtimeFolder)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        // No file of this process can grow past nothing: a write fails as on a full disk.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        full.rlim_cur = 0;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &full);

        const auto before = Spooler->Jobs("test").size();
        const bool printed = printKey(1, QStringLiteral("test"));
        const Act cancel = whenPrintDialogOpens([](QPrintDialog *dialog) { dialog->reject(); });
        click(Form4->bPrint);
        cancel->Disarmed = true;
        Spooler->Reject("test");
        QString shown;
        const Act box = whenMessageBoxOpens(&shown);
        const bool refused = printKey(1, QStringLiteral("test"));
        box->Disarmed = true;
        Spooler->Accept("test");

        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);
        qputenv("TMPDIR", temporary);
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(printed && cancel->Ran && refused);
        QCOMPARE(shown, QString::fromUtf8("Принтер не принимает задания."));
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), before + 1, 20000);
        QVERIFY(hasEveryRow(Spooler->Jobs("test").back().File));
    }

    // The key is laid out and sent on the paper chosen in the dialog, else on the queue's own:
    // its description's default, a raw queue's media-default, or the paper the user saved for it
    // (lpoptions), with the spooler reached on its socket or over the loopback address.
    void theKeyIsOnTheQueuesOwnPaper_data() {
        QTest::addColumn<QString>("ppd");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("reach");
        QTest::addColumn<int>("paper");
        struct Queue {
            const char *Name;
            const char *Ppd;
            const char *Option;
            const char *Saved;
            const char *Chosen;
            QPageSize::PageSizeId Paper;
        };
        const Queue queues[] = {
            {"raw queue of A5", "", "media-default=iso_a5_148x210mm", "", "", QPageSize::A5},
            {"A5-only description", "a5-only.ppd", "", "", "", QPageSize::A5},
            {"Letter-only description", "letter-only.ppd", "", "", "", QPageSize::Letter},
            {"generic description set to A5", "many-papers.ppd", "PageSize=A5", "", "",
             QPageSize::A5},
            {"A5 saved by the user", "", "", "media=A5", "", QPageSize::A5},
            {"A6 chosen in the dialog over A5", "many-papers.ppd", "PageSize=A5", "", "A6",
             QPageSize::A6},
        };
        const char *const reaches[] = {"on the socket", "over TCP named in CUPS_SERVER",
                                       "over TCP named in client.conf"};
        for (const Queue &queue : queues)
            for (int reach = OnTheSocket; reach <= OverTcpInClientConf; ++reach)
                QTest::addRow("%s, %s", queue.Name, reaches[reach])
                    << QString::fromLatin1(queue.Ppd) << QString::fromLatin1(queue.Option)
                    << QString::fromLatin1(queue.Saved) << QString::fromLatin1(queue.Chosen)
                    << reach << int(queue.Paper);
    }
    void theKeyIsOnTheQueuesOwnPaper() {
        QFETCH(QString, ppd);
        QFETCH(QString, option);
        QFETCH(QString, saved);
        QFETCH(QString, chosen);
        QFETCH(int, reach);
        QFETCH(int, paper);
        static int made = 0;
        const std::string queue = "paper" + std::to_string(++made);
        if (ppd.isEmpty())
            Spooler->AddQueue(queue);
        else
            QVERIFY2(addDescribedQueue(*Spooler, queue, ppd.toStdString()),
                     Spooler->Error().c_str());
        if (!option.isEmpty())
            Spooler->SetQueueOption(queue, option.toStdString());
        QVERIFY2(Spooler->Error().empty(), Spooler->Error().c_str());
        QString options;
        if (!saved.isEmpty()) {
            options = writeUserCupsFile(
                QStringLiteral("lpoptions"),
                QStringLiteral("Dest %1 %2\n").arg(QString::fromStdString(queue), saved).toUtf8());
            QVERIFY(!options.isEmpty());
        }
        QString clientConf;
        if (reach == OverTcpInCupsServer)
            qputenv("CUPS_SERVER", QByteArray::fromStdString(Spooler->TcpServer()));
        if (reach == OverTcpInClientConf) {
            clientConf = writeUserCupsFile(
                QStringLiteral("client.conf"),
                QByteArray::fromStdString("ServerName " + Spooler->TcpServer() + "\n"));
            QVERIFY(!clientConf.isEmpty());
            qunsetenv("CUPS_SERVER");
        }
        const auto restore = qScopeGuard([&options, &clientConf] {
            Spooler->ReachOnSocket();
            QFile::remove(options);
            QFile::remove(clientConf);
        });
        const bool printed = printKey(1, QString::fromStdString(queue), nullptr, chosen);
        QVERIFY(printed);
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs(queue).size(), std::size_t(1), 20000);
        const CupsSpooler::Job job = Spooler->Jobs(queue).back();
        const QString off = offPaper(pdfPageSize(job.File), QPageSize::PageSizeId(paper));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        QVERIFY(hasEveryRow(job.File));
        // The job asks for that paper by name, as the spooler's media or its description's.
        const QRegularExpression media(QStringLiteral("(?:^|\\s)(?:media|PageSize)=(\\S+)"));
        QStringList asked;
        for (auto found = media.globalMatch(QString::fromStdString(job.Options)); found.hasNext();)
            asked << found.next().captured(1);
        QVERIFY2(!asked.isEmpty(), job.Options.c_str());
        const QString key = QPageSize(QPageSize::PageSizeId(paper)).key().toLower();
        for (const QString &name : asked)
            QVERIFY2(name.toLower() == key ||
                         name.toLower().contains(QStringLiteral("_%1_").arg(key)),
                     job.Options.c_str());
        backToTheDefaultQueue();
    }

    // The print dialog stages the printer's description (its papers) in the runtime folder; a
    // full one (a small file system of the test's own, filled) must not lose the A5 paper of a
    // queue whose description gives it, nor send the key on A4.
    void thePrintersPaperHoldsWithAFullRuntimeFolder_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("queue");
        QTest::newRow("runtime folder with room") << false << QStringLiteral("a5room");
        QTest::newRow("full runtime folder") << true << QStringLiteral("a5full");
    }
    void thePrintersPaperHoldsWithAFullRuntimeFolder() {
        QFETCH(bool, full);
        QFETCH(QString, queue);
        // From A4 on the default queue, which the dialog would otherwise keep, to a queue of
        // its own, which no dialog has shown before.
        const auto onTest = Spooler->Jobs("test").size();
        QVERIFY(printKey(1, QStringLiteral("test"), nullptr, QStringLiteral("A4")));
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs("test").size(), onTest + 1, 20000);
        QVERIFY2(addDescribedQueue(*Spooler, queue.toStdString(), "a5.ppd"),
                 Spooler->Error().c_str());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString runtime = folder.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QProcess mounting;
        mounting.start(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=256k,mode=0700"), QStringLiteral("tmpfs"), runtime});
        if (!mounting.waitForFinished() || mounting.exitStatus() != QProcess::NormalExit ||
            mounting.exitCode() != 0)
            QSKIP(qPrintable(
                QStringLiteral("cannot mount a small file system as the runtime "
                               "folder here (mount: %1)")
                    .arg(QString::fromLocal8Bit(mounting.readAllStandardError()).trimmed())));
        const auto unmount =
            qScopeGuard([&runtime] { QProcess::execute(QStringLiteral("umount"), {runtime}); });
        if (full) {
            QFile filling(runtime + QStringLiteral("/filling"));
            QVERIFY(filling.open(QIODevice::WriteOnly));
            const QByteArray chunk(4096, 'x');
            while (filling.write(chunk) == chunk.size() && filling.flush()) {
            }
        }
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const auto before = Spooler->Jobs(queue.toStdString()).size();
        const bool printed = printKey(1, queue);
        qputenv("XDG_RUNTIME_DIR", previous);
        QVERIFY(printed);
        QTRY_COMPARE_WITH_TIMEOUT(Spooler->Jobs(queue.toStdString()).size(), before + 1, 20000);
        const std::string file = Spooler->Jobs(queue.toStdString()).back().File;
        const QString off = offPaper(pdfPageSize(file), QPageSize::A5);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        QVERIFY(hasEveryRow(file));
        backToTheDefaultQueue();
    }
};

SPOOLER_TEST_MAIN(TestPrintKey, CreateForms)

#include "tst_print.moc"
