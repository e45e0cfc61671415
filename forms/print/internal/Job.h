// SPDX-License-Identifier: MIT
// Inside the printing support: what a printer object holds for its job. The benchmarks' printing
// hook (forms/testing/Printing.cpp) reaches it here too, to have a job written to a file.
#pragma once

#include "forms/print/Printers.h"
#include "forms/print/internal/Dialog.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <memory>
#include <string>

struct TPrinter::Job {
    // A4 at 1200 dpi, on no printer named, until a choice of the dialog is selected.
    Job();

    static Job &Of(TPrinter &printer) { return *printer.job_; }

    PrintChoice Choice;
    bool Chosen = false;
    // A PDF file the job is written to instead of being handed to the spooler.
    QString File;
    std::string Title;
    QBuffer Document;
    std::unique_ptr<QPdfWriter> Writer;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<TCanvas> Canvas;
};
