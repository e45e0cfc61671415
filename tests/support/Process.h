// SPDX-License-Identifier: MIT
// Runs a tool to its end and reads what it printed.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The tool's standard output as it printed it; empty when it did not end within the wait.
inline QByteArray printedBy(const QString &tool, const QStringList &arguments, int waitMs = 30000) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(waitMs))
        return {};
    return process.readAllStandardOutput();
}

// The tool's standard output as a text, trimmed; empty when it did not end within ten seconds.
inline QString outputOf(const QString &tool, const QStringList &arguments) {
    return QString::fromUtf8(printedBy(tool, arguments, 10000)).trimmed();
}
