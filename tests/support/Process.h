// SPDX-License-Identifier: MIT
// Runs a tool to its end and reads what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The tool's standard output, trimmed; empty when it did not end within ten seconds.
inline QString outputOf(const QString &tool, const QStringList &arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
