// SPDX-License-Identifier: MIT
// Benchmarks of the scale in process: an answer press, the key screen, the printed key page,
// and resident memory after many complete runs.
#include "depression/Key.h"
#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/program.h"
#include "depression/res.h"

#include "bench/support/AnswerPress.h"
#include "bench/support/Bench.h"
#include "bench/support/InProcess.h"
#include "forms/testing/Printing.h"
#include "forms/testing/Widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

QString labelText(const TLabel *label) {
    return static_cast<QLabel *>(WidgetOf(label))->text();
}

// One complete run from the start screen back to it, by clicks: all 20 answers, the result,
// the key and its "Ok".
void completeRun(int seed) {
    press(WidgetOf(Form1->bbBegin));
    for (int item = 0; item < ItemCount; ++item)
        press(WidgetOf(Form2->AnswerButtons()[(item + seed) % AnswerCount]));
    press(WidgetOf(Form3->bbKey));
    press(WidgetOf(Form4->bOk));
}

// The question screen from its first statement.
void startQuestions() {
    Form2->Hide();
    activateElsewhere();
    Form2->Show();
    settle();
}

// The last press leads off the screen.
bool lastQuestion() {
    return Form2->ItemNo() >= ItemCount;
}

void keyScreen(Iterations &iterations) {
    while (iterations.Next()) {
        iterations.Pause(); // only the showing is measured
        Form4->Hide();
        activateElsewhere();
        iterations.Resume();
        Form4->Show();
        settle();
    }
    Form4->Hide();
}

// A bare widget of the same kind at the same place, in the same font and colours.
template <class Widget> void copyLook(Widget &bare, const TControl *control) {
    const QWidget *widget = WidgetOf(control);
    bare.setGeometry(widget->geometry());
    bare.setFont(widget->font());
    bare.setPalette(widget->palette());
    bare.setAutoFillBackground(widget->autoFillBackground());
}

// The floor of the key screen: a bare window of its size with the same two labels and two
// buttons, the labels given the same texts.
void bareKeyScreen(Iterations &iterations) {
    Form4->Show();
    settle();
    const QString list = labelText(Form4->ltext);
    const QString answers = labelText(Form4->lres);
    Form4->Hide();
    QWidget window;
    window.setFixedSize(WidgetOf(Form4->ltext)->parentWidget()->size());
    QLabel left(&window);
    copyLook(left, Form4->ltext);
    QLabel right(&window);
    copyLook(right, Form4->lres);
    for (QLabel *label : {&left, &right}) {
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        label->setTextFormat(Qt::PlainText);
    }
    QPushButton ok(QStringLiteral("Ok"), &window);
    copyLook(ok, Form4->bOk);
    QPushButton print(QStringLiteral("Печать"), &window);
    copyLook(print, Form4->bPrint);
    while (iterations.Next()) {
        iterations.Pause();
        window.hide();
        activateElsewhere();
        iterations.Resume();
        left.setText(list);
        right.setText(answers);
        window.show();
        settle();
    }
}

std::unique_ptr<QTemporaryDir> pdfDir;

AnsiString pdfFile() {
    return AnsiString::FromUtf8(pdfDir->filePath(QStringLiteral("key.pdf")).toStdString());
}

void printedKey(Iterations &iterations) {
    while (iterations.Next()) {
        TPrinter printer;
        PrintToFile(printer, pdfFile());
        printer.BeginDoc("");
        Form4->PrintKey(printer.Canvas());
        printer.EndDoc();
    }
}

// The floor of the printed key: the same lines at the same places, their texts made once.
void barePage(Iterations &iterations) {
    TKeyPage page;
    {
        TPrinter printer;
        PrintToFile(printer, pdfFile());
        printer.BeginDoc("");
        TCanvas &canvas = printer.Canvas();
        page = KeyPage(
            ItemTexts, Answers, TotalScore, LevelText,
            [&canvas](const AnsiString &text) { return canvas.TextWidth(text); },
            canvas.TextHeight("A"));
        printer.EndDoc();
    }
    while (iterations.Next()) {
        TPrinter printer;
        PrintToFile(printer, pdfFile());
        printer.BeginDoc("");
        for (const TPageLine &line : page.Lines)
            printer.Canvas().TextOut(line.X, line.Y, line.Text);
        printer.EndDoc();
    }
}

// The screens, and the folder the printed pages go to.
void createForms() {
    CreateForms();
    pdfDir = std::make_unique<QTemporaryDir>();
}

void registerCases() {
    registerAnswerPress({.Name = "answer press, Depression",
                         .Screen = Form2,
                         .Answer = Form2->Button2,
                         .Statement = Form2->lQuetions,
                         .Others = {Form1, Form3, Form4},
                         .Start = startQuestions,
                         .Last = lastQuestion});
    registerPair("key screen, Depression", keyScreen, bareKeyScreen, {Limit::Ratio, 1.10},
                 {.WarmUp = 3, .Counted = 20});
    registerPair("printed key page, Depression", printedKey, barePage, {Limit::Ratio, 1.3},
                 {.WarmUp = 1, .Counted = 5});
}

} // namespace

int main(int argc, char **argv) {
    runInProcessBenchmarks(argc, argv,
                           {.Program = "Depression",
                            .CreateForms = createForms,
                            .CompleteRun = completeRun,
                            .RegisterCases = registerCases});
    pdfDir.reset();
    return 0;
}
