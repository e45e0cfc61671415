// SPDX-License-Identifier: MIT
// The benchmarks' way to print a job to a PDF file, with no dialog and no spooler asked.
#include "forms/testing/Printing.h"

#include "forms/internal/Text.h"
#include "forms/print/internal/Job.h"

void PrintToFile(TPrinter &printer, const AnsiString &pdfFile) {
    TPrinter::Job::Of(printer).File = toQString(pdfFile);
}
