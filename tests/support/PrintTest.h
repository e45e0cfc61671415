// SPDX-License-Identifier: MIT
// Test support for printing: driving the print dialog and the error box, reading printed PDFs.
#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CupsSpooler;
class QMessageBox;
class QObject;
class QPrintDialog;

// The test's own spooler, while runSpoolerTest runs the test.
extern CupsSpooler *Spooler;
// Runs a QtTest object as runFormsTest does, beside a spooler of its own, started before the
// application object: the programs find it through CUPS_SERVER, and the user's saved printer
// options in a home of the test's own.
int runSpoolerTest(int argc, char **argv, QObject &test, const std::function<void()> &createForms);

#define SPOOLER_TEST_MAIN(TestClass, createForms)                                                  \
    int main(int argc, char **argv) {                                                              \
        TestClass test;                                                                            \
        return runSpoolerTest(argc, argv, test, createForms);                                      \
    }

// The tests' two raw queues, "test" (the default) and "other"; false, with the spooler's error
// set, where the spooler refused.
bool addTestQueues(CupsSpooler &spooler);
// A queue of one of the tests' printer descriptions (tests/support/cups): "a5.ppd" (A5 its
// default paper), "a5-only.ppd", "letter-only.ppd", or "many-papers.ppd" (Letter unless set
// otherwise, as a generic PDF printer's); false as above.
bool addDescribedQueue(CupsSpooler &spooler, const std::string &name, const std::string &ppd);

// An act armed for the next modal window of its kind. It stays armed until it has run, is
// disarmed, or 20 seconds have passed, so that it cannot act on a window of a later test.
struct ArmedAct {
    bool Ran = false;
    bool Disarmed = false;
};
using Act = std::shared_ptr<ArmedAct>;

// Acts on the print dialog once it is open; the act accepts or rejects it.
Act whenPrintDialogOpens(const std::function<void(QPrintDialog *)> &act);
// Once a message box is open: notes its text (and its icon and title, where asked) and presses
// its OK.
Act whenMessageBoxOpens(QString *text, int *icon = nullptr, QString *title = nullptr);

// Closes any dialog or box that stays open for 5 seconds with nothing to close it, so that no
// test hangs on one. Returns how many it has closed since it was last asked, and disarms every
// act still armed; a test's cleanup fails unless that is none.
int modalWindowsLeftOpen();

// Settings chosen in the dialog's own widgets, as the person would; false (and the test failed)
// where the dialog has no such widget or choice.
bool chooseCopies(QPrintDialog *dialog, int copies);
bool choosePrinter(QPrintDialog *dialog, const QString &name);
// Opens the printer's properties, chooses the paper by its name ("A6") and confirms them.
bool choosePaper(QPrintDialog *dialog, const QString &paper);
// Opens the printer's properties, fills in the job's billing information (on their job options
// page) and confirms them.
bool chooseBilling(QPrintDialog *dialog, const QString &billing);

// The longest time the screens' event loop went without running, in milliseconds, while the
// meter lived: a timer's lateness, measured from a tick every 10 ms.
class StallMeter {
public:
    StallMeter();
    ~StallMeter();
    StallMeter(const StallMeter &) = delete;
    StallMeter &operator=(const StallMeter &) = delete;
    qint64 Longest() const;

private:
    struct Ticks;
    std::unique_ptr<Ticks> ticks_;
};

// What pdftotext -layout reads from a printed file.
QString pdfLayoutText(const std::string &file);

// A word of a printed page and its box, in points from the top-left of the paper.
struct PdfWord {
    QString Text;
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
};
// The words of the first page, as pdftotext -bbox reads them.
std::vector<PdfWord> pdfWords(const std::string &file);
// The number of pages, as pdfinfo reads it.
int pdfPages(const std::string &file);
// The size of the first page in points, as pdfinfo reads it.
QSizeF pdfPageSize(const std::string &file);
// Empty where a page of the given size in points is the paper, to the point; else the page's
// size, to say so.
QString offPaper(QSizeF page, QPageSize::PageSizeId paper);

// Writes one of the user's CUPS settings files (~/.cups/NAME: lpoptions, client.conf); its path,
// or empty where it cannot be written.
QString writeUserCupsFile(const QString &name, const QByteArray &text);
