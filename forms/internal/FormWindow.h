// SPDX-License-Identifier: MIT
// Inside the layer only: the toolkit window behind a screen. It hands the screen the title bar's
// close and puts it back in its one state; its controls' input goes through the input guard.
// Where the program must draw its title bar itself (on Wayland), it draws one with the caption
// and close only, above the client area.
#pragma once

#include "forms/internal/ScreenOwner.h"

#include <QBasicTimer>
#include <QFont>
#include <QWidget>

#include <optional>

class QStyleOptionTitleBar;

class FormWindow : public QWidget {
public:
    explicit FormWindow(ScreenOwner *owner);

    // The client area's size; the window is that, and its own title bar where it draws one.
    void SetClientSize(QSize size);
    // Where the client area begins: below the title bar the window draws, if any.
    int ClientTop() const { return titleBarHeight_; }
    ScreenOwner *Screen() const { return owner_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QStyleOptionTitleBar TitleBarOption() const;
    bool OnCloseButton(QPoint position) const;

    ScreenOwner *owner_;
    // The title bar's font and height; a height of 0 where the window manager draws the frame.
    QFont titleFont_;
    int titleBarHeight_ = 0;
    // The title bar's close button is held down by a press that may complete it.
    bool closeDown_ = false;
    // Where a press on the caption began, until the pointer moves far enough to drag the screen.
    std::optional<QPoint> dragFrom_;
    // Puts the screen back in its one state once the state asked for has been taken.
    QBasicTimer stateKeeper_;
};
