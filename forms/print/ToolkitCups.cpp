// SPDX-License-Identifier: MIT
// The printing support's one use of the toolkit's private interface: the property under which
// Qt's CUPS print engine keeps the spooler options chosen in the print dialog's printer
// properties (PPK_CupsOptions, in QtPrintSupport's private qcups_p.h), which no public interface
// gives. Only the property's key, a constant, is taken from the header: nothing private is
// linked. Checked against Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13); the build checks for
// the header and the key (forms/print/CMakeLists.txt).
#include "forms/print/internal/ToolkitCups.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QtPrintSupport/private/qcups_p.h>

#ifndef PPK_CupsOptions
#error "QtPrintSupport's private qcups_p.h no longer defines PPK_CupsOptions"
#endif

QStringList ToolkitCupsOptions(QPrinter &printer) {
    return printer.printEngine()->property(PPK_CupsOptions).toStringList();
}
