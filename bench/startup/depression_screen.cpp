// SPDX-License-Identifier: MIT
// Same-screen floor of Depression: its start screen written directly in the toolkit (the same
// controls, faces, texts and sizes), started as the program is, shown, then exit.
#include "bench/startup/BareScreen.h"
#include "bench/support/Exposed.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// The start screen's controls, in the order its layout lists them.
void addControls(QWidget *window) {
    const QColor text = window->palette().color(QPalette::WindowText);
    QLabel *instruction =
        bareLabel(window, {34, 24, 289, 89},
                  QStringLiteral("    Прочитайте  внимательно   каждое   из приведенных       "
                                 "ниже       предложений   и  выберите     то     утверждение ,   "
                                 "которое соответствует  вашему  самочувствию в последнее время ."),
                  screenFace(13), text, false);
    instruction->setWordWrap(true);
    instruction->setAutoFillBackground(true);
    QLabel *advice = bareLabel(window, {34, 112, 289, 57},
                               QStringLiteral("Над вопросами долго не задумывайтесь, поскольку "
                                              "правильных или неправильных ответов нет."),
                               screenFace(13), QColor(0, 0, 0x80), false);
    advice->setWordWrap(true);
    bareLabel(window, {235, 157, 79, 16}, QStringLiteral("@Лармета"), screenFace(13), text, true);
    bareButton(window, {50, 197, 91, 34}, QStringLiteral("Начать"), screenFace(13),
               stockImage(QStringLiteral("apply")), true);
    bareButton(window, {205, 197, 91, 34}, QStringLiteral("Выход"), screenFace(13),
               stockImage(QStringLiteral("cancel")), false);
}

} // namespace

int main(int argc, char **argv) {
    return runBareScreen(argc, argv, 351, 246, QStringLiteral("Шкала Депрессии"), addControls);
}
