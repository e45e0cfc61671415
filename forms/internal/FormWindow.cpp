// The toolkit window behind a screen: the title bar's close, the one window state, and the
// keyboard and mouse rules applied to its controls' input.
#include "forms/internal/FormWindow.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/internal/DeviceScaling.h"
#include "forms/internal/PressGuard.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

FormWindow::FormWindow(TForm *owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      owner_(owner) {
    PressGuard::Watch();
}

void FormWindow::closeEvent(QCloseEvent *event) {
    // The title-bar close button performs Close; the window itself never closes on its own.
    // Once the program is ending, windows just vanish, with no handler.
    if (Application->Terminated()) {
        event->accept();
        return;
    }
    event->ignore();
    // A close request can reach a screen already hidden (the window manager sent it before the
    // screen went): nobody saw that screen, so nothing happens.
    // A close request while the key that made the last one is still held down is that key's
    // repeat (the window manager repeats Alt+F4 to whichever screen came next): nothing happens.
    if (!isVisible() || PressGuard::CloseRepeated())
        return;
    owner_->Close();
    PressGuard::CloseCarriedOut();
}

// The frame offers neither maximise nor minimise, yet a title bar the toolkit draws itself (on
// Wayland, with every button) or a compositor's shortcut can still ask for them: the screen goes
// back to its one state, at its design size, where the person can see it.
void FormWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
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

bool FormWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        owner_->FocusArrived(widget,
                             static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click still on its way to a screen that has just been hidden acts nowhere.
        if (!isVisible() || owner_->DropUnmeantClick(widget, *static_cast<QMouseEvent *>(event)))
            return true;
        if (owner_->ButtonOf(widget) != nullptr)
            PressGuard::Began(widget, *static_cast<QInputEvent *>(event));
        return false;
    case QEvent::MouseButtonRelease:
        // A click completes only on the button it was pressed on, and only if nothing was done
        // since its press: a held mouse button across an Enter is not a second answer.
        return owner_->ButtonOf(widget) != nullptr &&
               !PressGuard::Completes(widget, *static_cast<QInputEvent *>(event));
    case QEvent::MouseMove:
        // Nor does a stale press put the button down again as the pointer moves over it.
        return PressGuard::Stale(widget);
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        return key->key() == Qt::Key_Space && !key->isAutoRepeat() &&
               owner_->ButtonOf(widget) != nullptr && !PressGuard::Completes(widget, *key);
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // A key still on its way to a screen that has just been hidden (a held key repeats) must
    // not press a button there: the answer would land on the next screen's item.
    if (!isVisible())
        return true;
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return owner_->PressEnter(widget, *key);
    case Qt::Key_Space:
        // The space bar presses the focused button as it is released; an unmeant press of it
        // must not even put the button down.
        if (owner_->ButtonOf(widget) == nullptr)
            return false;
        if (PressGuard::Unmeant(*key))
            return true;
        PressGuard::Began(widget, *key);
        return false;
    default:
        return false;
    }
}
