// Test support for printing: driving the print dialog and the error box, reading printed PDFs.
#pragma once

#include <QString>

class CupsSpooler;

#include <functional>
#include <string>
#include <vector>

class QMessageBox;
class QPrintDialog;

// Acts on the print dialog once it is open; the act accepts or rejects it.
// The tests' two raw queues, "test" (the default) and "other"; false, with the spooler's error
// set, where the spooler refused.
bool addTestQueues(CupsSpooler &spooler);

void whenPrintDialogOpens(const std::function<void(QPrintDialog *)> &act);
// Once a message box is open: notes its text and presses its OK.
void whenMessageBoxOpens(QString *text);

// Settings chosen in the dialog's own widgets, as the person would.
void chooseCopies(QPrintDialog *dialog, int copies);
void choosePrinter(QPrintDialog *dialog, const QString &name);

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
