// SPDX-License-Identifier: MIT
// Printing support: the print dialog, the printer object for one job and its drawing surface.
// The toolkit's print dialog is loaded when it is first opened; a job is drawn in memory and
// handed to the print spooler whole, so no file with what was printed is ever written.
#pragma once

#include "forms/AnsiString.h"

#include <memory>

class QPainter;
class TForm;
class TPrinter;
class PrintDialogBox;
struct PrintChoice;

// The printer's drawing surface, in device pixels from the top-left of the printable area.
class TCanvas {
public:
    int TextWidth(const AnsiString &text) const;
    int TextHeight(const AnsiString &text) const;
    // Draws the text on an opaque white box the size of its text cell; (x, y) is the cell's
    // top-left corner.
    void TextOut(int x, int y, const AnsiString &text);
    // The printable area's size.
    int Width() const;
    int Height() const;
    // Draws what follows this many times its size, about the printable area's top-left corner;
    // measures are unchanged.
    void SetZoom(double factor);

private:
    friend class TPrinter;
    explicit TCanvas(QPainter *painter) : painter_(painter) {}
    QPainter *painter_;
};

// What the print dialog offers.
enum TPrintDialogOption {
    poPageNums = 1 << 0,
    poPrintToFile = 1 << 1,
    poSelection = 1 << 2,
};

// The toolkit's print dialog. It keeps the printer and settings chosen in it for its next
// opening; the printing system is first touched when it is opened.
class TPrintDialog {
public:
    explicit TPrintDialog(TForm *owner);
    ~TPrintDialog();
    TPrintDialog(const TPrintDialog &) = delete;
    TPrintDialog &operator=(const TPrintDialog &) = delete;

    int Options = 0;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    int Copies = 0;

    // Shows the dialog; false when the person cancels it.
    bool Execute();

private:
    friend class TPrinter;
    TForm *owner_;
    std::unique_ptr<PrintDialogBox> box_;
    std::shared_ptr<const PrintChoice> choice_;
    bool openedBefore_ = false;
};

// A printer object for one print job; releasing it ends its use of the printer, and drops a
// document that was begun and not ended.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The job prints on the printer, with the settings, chosen in the dialog.
    void SelectFrom(const TPrintDialog &dialog);
    void SetCopies(int copies);
    void BeginDoc(const AnsiString &title);
    // Ends the document and hands it to the spooler; returns once the spooler has all of it.
    void EndDoc();
    // Valid between BeginDoc and EndDoc.
    TCanvas &Canvas();

    // What the printer holds for its job, known inside the printing support only
    // (forms/print/internal/Job.h).
    struct Job;

private:
    std::unique_ptr<Job> job_;
};
