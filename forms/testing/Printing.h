// SPDX-License-Identifier: MIT
// For benchmarks only, never for programs: a print job written to a PDF file with the default
// settings, as printing to a file from the print dialog writes it, with no spooler asked.
#pragma once

#include "forms/AnsiString.h"

class TPrinter;

void PrintToFile(TPrinter &printer, const AnsiString &pdfFile);
