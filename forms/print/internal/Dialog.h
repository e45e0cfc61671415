// SPDX-License-Identifier: MIT
// Inside the printing support: the print dialog, which lives in a module of its own (the
// toolkit's print support and its spooler plugin), loaded when the person first prints.
#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

// What the dialog is opened with.
struct PrintDialogRequest {
    bool PageNumbers = false;
    bool PrintToFile = false;
    bool Selection = false;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 0;
    int MaxPage = 0;
    int Copies = 0;
    // The paper of the queue the dialog opens on, which it offers: the spooler's, as the
    // toolkit does not read it for every queue.
    std::string PaperQueue;
    std::optional<QPageSize> Paper;
};

// What the person chose in it: the printer and the job's settings.
struct PrintChoice {
    std::string Queue;    // the printer's queue, without any instance
    std::string Instance; // the user's saved set of options for it ("queue/instance"), if any
    QString OutputFile;   // a PDF file instead of a printer, when printing to a file
    QPageLayout Layout;   // paper, orientation and printable area
    // Whether the paper is one the person chose in the dialog, rather than the one it offered
    // (which the queue's own paper, asked of the spooler, then stands for).
    bool PaperChosen = false;
    int Resolution = 0; // device pixels per inch
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    // The spooler's job options for these settings: copies, collation, sides, paper, and those
    // set in the dialog's printer properties.
    std::vector<std::pair<std::string, std::string>> Options;
};

class PrintDialogBox {
public:
    virtual ~PrintDialogBox() = default;
    // Shows the dialog over the window; false when the person cancels it. The printer and
    // settings chosen are kept for the next opening.
    virtual bool Exec(QWidget *parent, const PrintDialogRequest &request, PrintChoice &choice) = 0;
    // Closes the dialog, and any window open over it, as cancelled.
    virtual void Abandon() = 0;
};

// The module's one entry point.
extern "C" PrintDialogBox *formsCreatePrintDialog();
#define FORMS_PRINT_DIALOG_ENTRY "formsCreatePrintDialog"
