// SPDX-License-Identifier: MIT
// Inside the layer only: what the toolkit window behind a screen, and the input guard filtering
// its controls, ask of the screen that owns the window. TForm implements it, so that the inside
// of the layer never reaches back to the screens and the application it serves.
#pragma once

class PressGuard;
class QKeyEvent;
class QMouseEvent;
class QWidget;

class ScreenOwner {
public:
    // A design value (pixels at 120 ppi) in the window's device pixels, and the screen font's
    // pixel height, for the title bar the window draws.
    virtual int WindowScale(int designValue) const = 0;
    virtual int WindowFontHeight() const = 0;
    // The application's input guard, and whether the program is ending.
    virtual PressGuard &WindowInputGuard() const = 0;
    virtual bool ProgramEnding() const = 0;
    // The title bar's close was carried out: the screen's Close.
    virtual void CloseByTitleBar() = 0;

    // Whether a widget is one of the screen's buttons.
    virtual bool IsButton(const QWidget *widget) const = 0;
    // A control of this screen got the focus, by a click or otherwise.
    virtual void FocusArrived(QWidget *widget, bool byClick) = 0;
    // Whether a press on a control is to be dropped as unmeant; the focus it gave is undone.
    virtual bool DropUnmeantClick(QWidget *target, const QMouseEvent &press) = 0;
    // Enter on a control: presses the focused button, or the OK-style button where the
    // control does not take Enter itself; an unmeant Enter presses nothing. False when the
    // control takes Enter.
    virtual bool PressEnter(QWidget *target, const QKeyEvent &key) = 0;

protected:
    ScreenOwner() = default;
    ~ScreenOwner() = default;
    ScreenOwner(const ScreenOwner &) = default;
    ScreenOwner &operator=(const ScreenOwner &) = default;
};
