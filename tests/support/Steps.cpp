// SPDX-License-Identifier: MIT
// Test support: the steps of a table cell, read and taken in turn.
#include "tests/support/Steps.h"

#include "tests/support/FormsTest.h"

#include <QList>
#include <QRegularExpression>
#include <QTest>

namespace {

// Turns a table cell into Step values and carries them out against whichever screen is visible at
// that moment. performSteps parses the whole cell first, then hands each step to the caller's
// perform, which can pass it to performStep with the program's own screens, buttons and acts.
// Failure travels through Qt Test's current-test state, because QVERIFY2 and QFAIL only return
// from the function they stand in.
QList<Step> parseSteps(const QString &steps) {
    static const QRegularExpression answers(QStringLiteral("^([0-9]+)x([1-9])$"));
    QList<Step> parsed;
    for (const QString &word : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Step step{word};
        // "20x3" gives Presses 20 and Answer 3. "0x3" matches too but leaves Presses at 0, so
        // performStep treats it as a named step.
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

void performStep(const Step &step, const std::vector<TForm *> &screens,
                 const std::function<const TControl *(int code)> &answerButton,
                 const std::vector<StepAct> &acts) {
    TForm *screen = visibleScreen(screens);
    QVERIFY2(screen != nullptr, qPrintable(step.Word));
    if (step.Presses > 0) {
        for (int i = 0; i < step.Presses; ++i)
            click(answerButton(step.Answer));
        return;
    }
    if (step.Word == QLatin1String("close")) {
        closeFromTitleBar(screen);
        return;
    }
    if (step.Word == QLatin1String("enter")) {
        QTRY_VERIFY(WindowOf(screen)->isActiveWindow());
        pressKey(Qt::Key_Return);
        return;
    }
    for (const StepAct &act : acts)
        if (step.Word == QLatin1String(act.Word)) {
            act.Act(screen);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no step \"%1\" here").arg(step.Word)));
}
