// SPDX-License-Identifier: MIT
// The same-screen floors' parts, each set up as the forms layer sets up its own.
#include "bench/startup/BareScreen.h"

#include "bench/support/Exposed.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

QFont screenFace(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void useScreenFont() {
    QApplication::setFont(screenFace(13));
}

QWidget *bareWindow(int width, int height, const QString &caption) {
    auto *window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    window->setFixedSize(width, height);
    window->setWindowTitle(caption);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move(screen.x() + (screen.width() - width) / 2,
                 screen.y() + (screen.height() - height) / 2);
    return window;
}

namespace {
void setTextColour(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

QLabel *bareLabel(QWidget *window, const QRect &bounds, const QString &text, const QFont &font,
                  const QColor &color, bool autoSize) {
    auto *label = new QLabel(window);
    label->setGeometry(bounds);
    label->setFont(font);
    setTextColour(label, color);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setText(text);
    if (autoSize) {
        const QFontMetrics metrics(font);
        label->setGeometry(bounds.x(), bounds.y(), metrics.horizontalAdvance(text),
                           metrics.height());
    }
    return label;
}

QPushButton *bareButton(QWidget *window, const QRect &bounds, const QString &text,
                        const QFont &font, const QIcon &image, bool isDefault) {
    auto *button = new QPushButton(text, window);
    button->setGeometry(bounds);
    button->setFont(font);
    setTextColour(button, button->palette().color(QPalette::WindowText));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIcon(image);
    if (isDefault) {
        button->setDefault(true);
        button->setFocus(Qt::OtherFocusReason);
    }
    return button;
}

int runBareScreen(int &argc, char **argv, int width, int height, const QString &caption,
                  const std::function<void(QWidget *window)> &addControls) {
    endPhase("main");
    startAsThePrograms();
    QApplication application(argc, argv);
    useScreenFont();
    endPhase("application");
    QWidget *window = bareWindow(width, height, caption);
    addControls(window);
    endPhase("screens");
    window->show();
    endPhase("show");
    const int status = runUntilExposed(window);
    delete window;
    return status;
}
