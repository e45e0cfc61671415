// SPDX-License-Identifier: MIT
// The toolkit window behind a screen: the title bar's close, the one window state, and the title
// bar drawn where the program must draw it.
#include "forms/internal/FormWindow.h"

#include "forms/internal/DeviceScaling.h"
#include "forms/internal/Faces.h"
#include "forms/internal/PressGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// A dialog's frame: caption and close. Where the program draws its title bar, the toolkit draws
// none and asks the compositor for none.
Qt::WindowFlags frame() {
    if (ProgramDrawsTitleBars())
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

} // namespace

FormWindow::FormWindow(ScreenOwner *owner) : QWidget(nullptr, frame()), owner_(owner) {
    if (ProgramDrawsTitleBars()) {
        // The caption in the dialog font's bold, as a dialog's title bar has it, in a bar the
        // height of a dialog's caption at the layout's density.
        titleFont_ = ScreenFont(owner->WindowFontHeight());
        titleFont_.setBold(true);
        titleBarHeight_ = std::max(owner->WindowScale(26),
                                   QFontMetrics(titleFont_).height() + owner->WindowScale(8));
    }
}

void FormWindow::SetClientSize(QSize size) {
    // At a fractional scale the window may be a pixel or two larger, in the face colour.
    setFixedSize(WholeWindowSize(QSize(size.width(), size.height() + titleBarHeight_)));
}

void FormWindow::closeEvent(QCloseEvent *event) {
    // The title-bar close button performs Close; the window itself never closes on its own.
    // Once the program is ending, windows just vanish, with no handler.
    if (owner_->ProgramEnding()) {
        event->accept();
        return;
    }
    event->ignore();
    // A close request can reach a screen already hidden (the window manager sent it before the
    // screen went): nobody saw that screen, so nothing happens.
    // A close request while the key that made the last one is still held down is that key's
    // repeat (the window manager repeats Alt+F4 to whichever screen came next): nothing happens.
    if (!isVisible() || owner_->WindowInputGuard().CloseRepeated())
        return;
    owner_->CloseByTitleBar();
    owner_->WindowInputGuard().CloseCarriedOut();
}

// The frame offers neither maximise nor minimise, yet a title bar the toolkit draws itself (on
// Wayland, with every button) or a compositor's shortcut can still ask for them: the screen goes
// back to its one state, at its design size, where the person can see it.
void FormWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)
        update(0, 0, width(), titleBarHeight_);
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        stateKeeper_.start(0, this);
}

void FormWindow::timerEvent(QTimerEvent *event) {
    if (event->timerId() != stateKeeper_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    stateKeeper_.stop();
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    setWindowState(Qt::WindowNoState);
    // A Wayland compositor is never told that a minimised window is wanted back: the screen is
    // shown anew.
    if (minimised && !WindowsCanBePlaced() && isVisible()) {
        hide();
        show();
        activateWindow();
    }
}

QStyleOptionTitleBar FormWindow::TitleBarOption() const {
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.rect = QRect(0, 0, width(), titleBarHeight_);
    option.text = windowTitle();
    option.fontMetrics = QFontMetrics(titleFont_);
    option.titleBarFlags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    if (isActiveWindow())
        option.titleBarState = Qt::WindowActive;
    if (closeDown_) {
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
        option.state |= QStyle::State_Sunken;
    }
    return option;
}

bool FormWindow::OnCloseButton(QPoint position) const {
    const QStyleOptionTitleBar option = TitleBarOption();
    return style()
        ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, this)
        .contains(position);
}

void FormWindow::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    if (titleBarHeight_ == 0)
        return;
    QPainter painter(this);
    painter.setFont(titleFont_);
    const QStyleOptionTitleBar option = TitleBarOption();
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
    // No frame is drawn around the window either: a line on its edge sets it off the desktop.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The title bar the window draws: a drag of the caption moves the screen, as the compositor
// moves it; close is a button, guarded as the screen's buttons are.
void FormWindow::mousePressEvent(QMouseEvent *event) {
    const QPoint position = event->position().toPoint();
    if (position.y() >= titleBarHeight_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!OnCloseButton(position)) {
        dragFrom_ = position;
        return;
    }
    if (!isVisible() || owner_->WindowInputGuard().TooSoon(*event))
        return;
    owner_->WindowInputGuard().Began(this, *event);
    closeDown_ = true;
    update(0, 0, width(), titleBarHeight_);
}

void FormWindow::mouseMoveEvent(QMouseEvent *event) {
    if (dragFrom_ && (event->position().toPoint() - *dragFrom_).manhattanLength() >=
                         QApplication::startDragDistance()) {
        dragFrom_.reset();
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event) {
    dragFrom_.reset();
    if (!std::exchange(closeDown_, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    update(0, 0, width(), titleBarHeight_);
    if (OnCloseButton(event->position().toPoint()) &&
        owner_->WindowInputGuard().Completes(this, *event))
        close();
}

// A double-click on a title maximises a window elsewhere; a screen keeps its one state. On close,
// the second press is a press like the first, for the guard to judge.
void FormWindow::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint position = event->position().toPoint();
    if (position.y() < titleBarHeight_ && !OnCloseButton(position))
        return;
    QWidget::mouseDoubleClickEvent(event);
}
