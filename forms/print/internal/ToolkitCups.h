// SPDX-License-Identifier: MIT
// Inside the print dialog module: what the toolkit's CUPS print engine (Qt's QCupsPrintEngine)
// keeps of the dialog's printer properties and has no public interface for.
#pragma once

#include <QStringList>

class QPrinter;

// The spooler options set in the print dialog's printer properties, as name and value pairs in
// turn.
QStringList ToolkitCupsOptions(QPrinter &printer);
