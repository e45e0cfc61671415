// SPDX-License-Identifier: MIT
// Test support for printing: the dialogs driven through their widgets, the PDF read back.
#include "tests/support/PrintTest.h"

#include "tests/support/CupsSpooler.h"
#include "tests/support/FormsTest.h"
#include "tests/support/Process.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSizeF>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Watches the modal windows: one left open too long is closed and counted.
class ModalWatch : public QObject {
public:
    // The application owns the watch, so it must exist before the first use. The timer also ticks
    // inside the nested event loop of a modal dialog, which is how a dialog that blocks the test
    // can still be closed.
    ModalWatch() : QObject(qApp) {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(100);
    }
    // Reads and resets the count in one step, so each closed window is reported once.
    int TakeClosed() { return std::exchange(closed_, 0); }

private:
    void look() {
        QWidget *modal = QApplication::activeModalWidget();
        // A change of modal window restarts the clock, so an outer dialog gets a full 5 seconds
        // again after an inner one closes. The guarded pointer turns null when its window is
        // deleted, so a later window at the same address is not taken for it.
        if (modal != seen_) {
            seen_ = modal;
            since_.start();
            return;
        }
        if (modal == nullptr || since_.elapsed() < 5000)
            return;
        ++closed_;
        qWarning("a %s was left open with nothing to close it", modal->metaObject()->className());
        // Rejecting ends the dialog's exec with a refusal, so the code that opened it carries on
        // as if the person had cancelled.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // A window that survives the attempt is timed afresh rather than closed and counted again
        // on the next tick.
        seen_ = nullptr;
    }

    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
    int closed_ = 0;
};

// The list does not own the acts: the timers' closures and the callers do, so an entry expires
// once both have let go.
std::vector<std::weak_ptr<ArmedAct>> &armedActs() {
    static std::vector<std::weak_ptr<ArmedAct>> acts;
    return acts;
}

ModalWatch &modalWatch() {
    static ModalWatch *const watch = new ModalWatch;
    return *watch;
}

// Runs the act on the modal window once one that the match accepts is open.
Act whenOpens(const std::function<bool(QWidget *)> &match,
              const std::function<void(QWidget *)> &act) {
    // Starts the watch with the first act armed, before the window it waits for can open.
    modalWatch();
    auto armed = std::make_shared<ArmedAct>();
    std::erase_if(armedActs(), [](const std::weak_ptr<ArmedAct> &held) { return held.expired(); });
    armedActs().push_back(armed);
    // A modal dialog blocks the code that opens it, so the act has to be armed beforehand; the
    // timer then fires in the dialog's own event loop.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    const QDeadlineTimer expiry(20000);
    // The application owns the timer, which deletes itself once done; the analyzer follows
    // neither the toolkit's parent nor its deleteLater.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    QObject::connect(timer, &QTimer::timeout, [timer, match, act, armed, expiry] {
        QWidget *window = QApplication::activeModalWidget();
        // Checked before the window is looked at, so an act that was disarmed or has expired never
        // runs, even if a matching window is open.
        if (armed->Disarmed || expiry.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (window == nullptr || !window->isVisible() || !match(window))
            return;
        // Stopped before the act runs, because the act may open a further dialog whose event loop
        // would fire this timer again. Deletion is deferred until control is back in the outer
        // loop, so the captured act stays alive while it runs.
        timer->stop();
        timer->deleteLater();
        armed->Ran = true;
        act(window);
    });
    timer->start();
    return armed;
}

// Records the failure but cannot leave the caller, so callers must test the result before they use
// the child.
bool found(const QObject *child, const char *what) {
    if (child == nullptr)
        QTest::qFail(what, __FILE__, __LINE__);
    return child != nullptr;
}

} // namespace

Act whenPrintDialogOpens(const std::function<void(QPrintDialog *)> &act) {
    return whenOpens([](QWidget *window) { return qobject_cast<QPrintDialog *>(window); },
                     [act](QWidget *window) { act(qobject_cast<QPrintDialog *>(window)); });
}

// The pointers are kept until the box opens, so what they point to must outlive the act. The text
// is required; icon and title may be null.
Act whenMessageBoxOpens(QString *text, int *icon, QString *title) {
    return whenOpens([](QWidget *window) { return qobject_cast<QMessageBox *>(window); },
                     [text, icon, title](QWidget *window) {
                         auto *box = qobject_cast<QMessageBox *>(window);
                         *text = box->text();
                         if (icon != nullptr)
                             *icon = box->icon();
                         if (title != nullptr)
                             *title = box->windowTitle();
                         // Accepted last, after everything has been read from the box.
                         box->accept();
                     });
}

int modalWindowsLeftOpen() {
    // Raising the flag is enough: each remaining timer sees it on its next tick and removes
    // itself.
    for (const std::weak_ptr<ArmedAct> &held : armedActs())
        if (const Act act = held.lock())
            act->Disarmed = true;
    armedActs().clear();
    return modalWatch().TakeClosed();
}

bool chooseCopies(QPrintDialog *dialog, int copies) {
    auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
    if (!found(spin, "the print dialog has no copies field"))
        return false;
    // A spin box clamps the value to its range, so a number outside it is changed without a
    // failure.
    spin->setValue(copies);
    return true;
}

bool choosePrinter(QPrintDialog *dialog, const QString &name) {
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    if (!found(printers, "the print dialog has no printer list"))
        return false;
    // The name must match exactly, including case; findText gives -1 when no entry does.
    const int index = printers->findText(name);
    if (index < 0) {
        QTest::qFail("the print dialog does not offer the printer", __FILE__, __LINE__);
        return false;
    }
    printers->setCurrentIndex(index);
    return true;
}

namespace {

// Opens the printer's properties, sets them as the act says (false where it finds nothing to
// set) and confirms them.
bool setProperties(QPrintDialog *dialog, const std::function<bool(QWidget *)> &set,
                   const char *failure) {
    auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties"));
    if (!found(properties, "the print dialog has no printer properties button"))
        return false;
    // Shared between this function and the closure, which may outlive the call until its timer is
    // deleted.
    auto done = std::make_shared<bool>(false);
    const Act confirm =
        whenOpens([](QWidget *window) { return window->inherits("QPrintPropertiesDialog"); },
                  [set, done](QWidget *window) {
                      *done = set(window);
                      // The properties dialog is a private Qt class, so it is recognised by class
                      // name and accepted through its slot's name. It is accepted even when
                      // nothing could be set, or the click below would not return.
                      QMetaObject::invokeMethod(window, "accept");
                  });
    properties->click(); // the properties open over the dialog until the act confirms them
    // If no properties window opened, the act would otherwise stay armed and take a later one.
    confirm->Disarmed = true;
    // Two separate failures: the window never opened, or it opened without the wanted field or
    // choice.
    if (!confirm->Ran || !*done)
        QTest::qFail(failure, __FILE__, __LINE__);
    return confirm->Ran && *done;
}

} // namespace

bool choosePaper(QPrintDialog *dialog, const QString &paper) {
    return setProperties(
        dialog,
        [paper](QWidget *window) {
            auto *sizes = window->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            // A missing list and a paper it does not offer both give -1, and so the same failure.
            const int index = sizes != nullptr ? sizes->findText(paper) : -1;
            if (index >= 0)
                sizes->setCurrentIndex(index);
            return index >= 0;
        },
        "the printer properties do not offer the paper");
}

bool chooseBilling(QPrintDialog *dialog, const QString &billing) {
    return setProperties(
        dialog,
        [billing](QWidget *window) {
            auto *field = window->findChild<QLineEdit *>(QStringLiteral("jobBillingLineEdit"));
            if (field != nullptr)
                field->setText(billing);
            return field != nullptr;
        },
        "the printer properties have no billing field");
}

QString pdfLayoutText(const std::string &file) {
    // The final dash sends the text to standard output, where it is read back.
    return QString::fromUtf8(
        printedBy(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")}));
}

std::vector<PdfWord> pdfWords(const std::string &file) {
    const QByteArray html =
        printedBy(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"),
                   QString::fromStdString(file), QStringLiteral("-")});
    std::vector<PdfWord> words;
    QXmlStreamReader reader(html);
    while (!reader.atEnd()) {
        // Skips everything but the start of a word element. Malformed input ends the loop as well,
        // leaving the words read so far.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"word")
            continue;
        // Taken before the text is read, since that moves the reader on to the closing tag.
        const QXmlStreamAttributes attributes = reader.attributes();
        PdfWord word;
        word.XMin = attributes.value(QLatin1String("xMin")).toDouble();
        word.YMin = attributes.value(QLatin1String("yMin")).toDouble();
        word.XMax = attributes.value(QLatin1String("xMax")).toDouble();
        word.YMax = attributes.value(QLatin1String("yMax")).toDouble();
        word.Text = reader.readElementText();
        words.push_back(word);
    }
    return words;
}

namespace {

QRegularExpressionMatch pdfInfo(const std::string &file, const QString &pattern) {
    const QString info =
        QString::fromUtf8(printedBy(QStringLiteral("pdfinfo"), {QString::fromStdString(file)}));
    // With the multiline option, ^ matches at the start of each line, so an entry is found
    // wherever it stands in the output.
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(info);
}

} // namespace

int pdfPages(const std::string &file) {
    const QRegularExpressionMatch pages = pdfInfo(file, QStringLiteral("^Pages:\\s+(\\d+)"));
    // Zero means that no page count could be read.
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QSizeF pdfPageSize(const std::string &file) {
    const QRegularExpressionMatch size =
        pdfInfo(file, QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    // Without a match the size is the invalid -1 by -1, which fits no paper.
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())
                           : QSizeF();
}

QString offPaper(QSizeF page, QPageSize::PageSizeId paper) {
    // A4 is 595 by 842 in whole points, so a page of 595.28 by 841.89 passes, while 612 by 792
    // comes back as "612 x 792". Width and height are compared in order, so a landscape page does
    // not pass as the portrait paper.
    const QSizeF expected = QPageSize(paper).size(QPageSize::Point);
    if (qAbs(page.width() - expected.width()) < 1 && qAbs(page.height() - expected.height()) < 1)
        return {};
    return QStringLiteral("%1 x %2").arg(page.width()).arg(page.height());
}

QString writeUserCupsFile(const QString &name, const QByteArray &text) {
    // The home folder follows HOME, which runSpoolerTest points at a temporary one; outside it
    // this would write to the person's own settings.
    const QString folder = QDir::homePath() + QStringLiteral("/.cups");
    QFile file(folder + QLatin1Char('/') + name);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(text) != text.size())
        return {};
    return file.fileName();
}

struct StallMeter::Ticks {
    QTimer Timer;
    QElapsedTimer Since;
    qint64 Longest = 0;
    // The gap up to now, for a stall still under way as it is read.
    qint64 Current() const { return std::max(Longest, Since.elapsed()); }
};

// The closure holds a plain pointer to the ticks, which stay at one heap address and take the
// timer with them when the meter is destroyed.
StallMeter::StallMeter() : ticks_(std::make_unique<Ticks>()) {
    Ticks *ticks = ticks_.get();
    QObject::connect(&ticks->Timer, &QTimer::timeout, [ticks] {
        // Restarting returns the time since the last tick: about 10 ms when the loop is idle,
        // about 300 after it was blocked for 300.
        ticks->Longest = std::max(ticks->Longest, ticks->Since.restart());
    });
    // Qt's default coarse timer may shift its ticks, which would blur the lateness measured here.
    ticks->Timer.setTimerType(Qt::PreciseTimer);
    // Started before the timer, because reading an elapsed timer that was never started gives no
    // defined value.
    ticks->Since.start();
    ticks->Timer.start(10);
}

// Defined here, where Ticks is complete, as the owning pointer needs that to delete it.
StallMeter::~StallMeter() = default;

qint64 StallMeter::Longest() const {
    return ticks_->Current();
}

CupsSpooler *Spooler = nullptr;

int runSpoolerTest(int argc, char **argv, QObject &test, const std::function<void()> &createForms) {
    // Declared before the spooler and so removed after it; HOME is set before either the spooler
    // or the application starts.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    CupsSpooler spooler;
    Spooler = &spooler;
    const int failed = runFormsTest(argc, argv, test, createForms);
    // Cleared before the spooler is destroyed, so the global does not point at a dead object.
    Spooler = nullptr;
    return failed;
}

bool addTestQueues(CupsSpooler &spooler) {
    spooler.AddQueue("test");
    spooler.AddQueue("other");
    spooler.SetDefault("test");
    return spooler.Error().empty();
}

bool addDescribedQueue(CupsSpooler &spooler, const std::string &name, const std::string &ppd) {
    // The description is looked up by file name in the folder that CUPS_TEST_PPDS gives at build
    // time.
    spooler.AddQueue(name, std::string(CUPS_TEST_PPDS) + "/" + ppd);
    return spooler.Error().empty();
}
