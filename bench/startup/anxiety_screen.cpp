// SPDX-License-Identifier: MIT
// Same-screen floor of Anxiety: its start screen written directly in the toolkit (the same
// controls, faces, texts and sizes), started as the program is, shown, then exit.
#include "bench/startup/BareScreen.h"
#include "bench/support/Exposed.h"

#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The start screen's controls, in the order its layout lists them.
void addControls(QWidget *window) {
    bareLabel(window, {42, 7, 268, 25}, QStringLiteral("Тест Спилбергера-Ханина"),
              screenFace(20, true), Qt::blue, true);
    auto *memo = new QPlainTextEdit(window);
    memo->setGeometry(6, 44, 329, 145);
    memo->setFont(screenFace(13, true));
    memo->setPlainText(QStringLiteral("     Данный тест является надежным и \n"
                                      "информативным способом самооценки \n"
                                      "уровня тревожности в данный момент \n"
                                      "(реактивная тревожность как состояние) \n"
                                      "и личностной тревожности (как \n"
                                      "устойчивая характеристика человека). \n"
                                      "     Автор теста: Ч. Д. Спилбергер, \n"
                                      "русская адаптация: Ю. Л. Ханин."));
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(2);
    memo->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = memo->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    memo->setPalette(palette);
    bareLabel(window, {255, 191, 79, 16}, QStringLiteral("@Лармета"), screenFace(13),
              window->palette().color(QPalette::WindowText), true);
    bareButton(window, {40, 213, 91, 34}, QStringLiteral("Начать"), screenFace(13, true),
               stockImage(QStringLiteral("apply")), true);
    bareButton(window, {195, 213, 91, 34}, QStringLiteral("Выход"), screenFace(13, true),
               stockImage(QStringLiteral("cancel")), false);
}

} // namespace

int main(int argc, char **argv) {
    return runBareScreen(argc, argv, 339, 255, QStringLiteral("Тест Спилбергера-Ханина"),
                         addControls);
}
