// SPDX-License-Identifier: MIT
// Test support: the steps of a table cell, read and taken in turn.
#include "tests/support/Steps.h"

#include <QList>
#include <QRegularExpression>
#include <QTest>

namespace {

QList<Step> parseSteps(const QString &steps) {
    static const QRegularExpression answers(QStringLiteral("^([0-9]+)x([1-9])$"));
    QList<Step> parsed;
    for (const QString &word : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Step step{word};
        if (const QRegularExpressionMatch match = answers.match(word); match.hasMatch()) {
            step.Presses = match.captured(1).toInt();
            step.Answer = match.captured(2).toInt();
        }
        parsed.append(step);
    }
    return parsed;
}

} // namespace

bool performSteps(const QString &steps, const std::function<void(const Step &)> &perform) {
    for (const Step &step : parseSteps(steps)) {
        perform(step);
        if (QTest::currentTestFailed())
            return false;
    }
    return true;
}
