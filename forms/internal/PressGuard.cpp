// SPDX-License-Identifier: MIT
// The input guard: the display server's time of each input event, the gesture each press begins,
// the toolkit's dialogs guarded from their showing, the screens' controls' keyboard and mouse
// rules, and the keys held at a close request.
#include "forms/internal/PressGuard.h"

#include "forms/internal/FormWindow.h"
#include "forms/internal/X11Input.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The server's 32-bit milliseconds wrap: how long after `since` the time `time` is, negative
// where it is earlier.
std::int32_t after(quint64 time, quint64 since) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time) -
                                     static_cast<std::uint32_t>(since));
}

bool isKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

bool isMouseButton(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

bool isPress(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonDblClick;
}

// A key whose press or repeat acts in the toolkit's own dialogs: it presses a button, or
// accepts or cancels the dialog.
bool actingKey(const QKeyEvent &key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape:
        return true;
    default:
        return key.modifiers().testFlag(Qt::AltModifier);
    }
}

} // namespace

PressGuard::PressGuard() {
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

PressGuard::~PressGuard() {
    qApp->removeNativeEventFilter(this);
}

bool PressGuard::nativeEventFilter(const QByteArray &, void *message, qintptr *) {
    for (auto &[window, input] : dialogs_)
        if (quint64 time = 0; input.shown == 0 && X11Input::StampOf(message, window, &time))
            input.shown = time;
    return false;
}

bool PressGuard::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        if (auto *dialog = qobject_cast<QDialog *>(watched);
            dialog != nullptr && dialog->isWindow() && dialog->windowHandle() != nullptr)
            DialogShown(dialog->windowHandle(), type == QEvent::Show);
        return false;
    }
    if (!isKey(type) && !isMouseButton(type))
        return false;
    const auto &input = *static_cast<const QInputEvent *>(event);
    if (isKey(type))
        NoteKey(static_cast<const QKeyEvent &>(input));
    // A press begins a gesture of its own; whatever it acts on, it is what is acted on.
    if (isPress(type))
        actingInput_ = 0;
    // A dialog's window takes every input event once, before its widgets do.
    bool drop = false;
    if (const auto dialog = dialogs_.find(qobject_cast<QWindow *>(watched));
        dialog != dialogs_.end())
        drop = isKey(type)
                   ? DialogKeyUnmeant(dialog->second, static_cast<const QKeyEvent &>(input))
                   : DialogButtonUnmeant(dialog->second, static_cast<const QMouseEvent &>(input));
    if (const quint64 time = input.timestamp(); time != 0)
        newestInput_ = time;
    return drop;
}

void PressGuard::NoteKey(const QKeyEvent &key) {
    if (key.isAutoRepeat() || key.timestamp() == 0)
        return;
    KeyTimes &times = keyTimes_[key.nativeScanCode()];
    const quint64 time = key.timestamp();
    if (key.type() == QEvent::KeyRelease) {
        times.released = time;
        return;
    }
    // The same press is seen again as it passes from the window to the widgets.
    if (time == times.pressed)
        return;
    times.repeat = time == times.released;
    times.pressed = time;
}

bool PressGuard::Repeat(const QKeyEvent &key) const {
    if (key.isAutoRepeat())
        return true;
    const auto times = keyTimes_.find(key.nativeScanCode());
    return times != keyTimes_.end() && times->second.pressed == key.timestamp() &&
           times->second.repeat;
}

void PressGuard::MarkChangeAt(quint64 time) {
    if (time != 0 && (lastChange_ == 0 || after(time, lastChange_) > 0))
        lastChange_ = time;
}

bool PressGuard::TooSoonAfter(const QInputEvent &press, quint64 change) const {
    if (press.timestamp() == 0 || change == 0)
        return false;
    // A press older than the change (it waited in the queue while the change was made) comes
    // out negative, and too soon.
    return after(press.timestamp(), change) <
           QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// The toolkit's own dialogs (the print dialog and its parts, the error box) get the screens'
// guard: no press made before one was shown or too soon after, no repeat of a key that acts
// there, and no release completing a press that the dialog did not take.
void PressGuard::DialogShown(QWindow *window, bool shown) {
    if (!shown) {
        dialogs_.erase(window);
        return;
    }
    DialogInput &input = dialogs_[window];
    input = {};
    if (!X11Input::StampWindow(window))
        input.shown = std::max<quint64>(newestInput_, 1);
}

bool PressGuard::TooSoonForDialog(const DialogInput &dialog, const QInputEvent &press) const {
    if (press.timestamp() == 0)
        return false;
    if (dialog.shown == 0)
        return true;
    // Counted from the later of the dialog's showing and the last change.
    const bool changedSince = lastChange_ != 0 && after(lastChange_, dialog.shown) > 0;
    return TooSoonAfter(press, changedSince ? lastChange_ : dialog.shown);
}

bool PressGuard::DialogKeyUnmeant(DialogInput &dialog, const QKeyEvent &key) const {
    const auto taken = std::find(dialog.keysTaken.begin(), dialog.keysTaken.end(), key.key());
    const bool wasTaken = taken != dialog.keysTaken.end();
    const bool repeat = Repeat(key);
    if (key.type() == QEvent::KeyRelease) {
        // Only a key whose press the dialog took is let go there; its repeats keep it taken.
        if (!wasTaken)
            return true;
        if (!repeat)
            dialog.keysTaken.erase(taken);
        return false;
    }
    if (repeat)
        return !wasTaken || actingKey(key);
    if (TooSoonForDialog(dialog, key))
        return true;
    if (!wasTaken)
        dialog.keysTaken.push_back(key.key());
    return false;
}

bool PressGuard::DialogButtonUnmeant(DialogInput &dialog, const QMouseEvent &event) const {
    if (event.type() == QEvent::MouseButtonRelease)
        return !std::exchange(dialog.buttonTaken, false);
    if (TooSoonForDialog(dialog, event))
        return true;
    dialog.buttonTaken = true;
    return false;
}

bool PressGuard::ControlInputFilter::eventFilter(QObject *watched, QEvent *event) {
    return guard_.ControlInput(static_cast<QWidget *>(watched), event);
}

bool PressGuard::ControlInput(QWidget *control, QEvent *event) {
    // A screen's window being taken down is no longer one: its controls' last events pass.
    const auto *window = dynamic_cast<const FormWindow *>(control->window());
    if (window == nullptr)
        return false;
    ScreenOwner &screen = *window->Screen();
    switch (event->type()) {
    case QEvent::FocusIn:
        screen.FocusArrived(control,
                            static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return ControlPress(screen, control, *static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return ControlRelease(screen, control, *static_cast<QMouseEvent *>(event));
    case QEvent::KeyPress:
        return ControlKey(screen, control, *static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool PressGuard::ControlPress(ScreenOwner &screen, QWidget *control, const QMouseEvent &press) {
    // A click still on its way to a screen that has just been hidden acts nowhere.
    if (!control->window()->isVisible() || screen.DropUnmeantClick(control, press))
        return true;
    if (screen.IsButton(control))
        Began(control, press);
    return false;
}

bool PressGuard::ControlRelease(ScreenOwner &screen, QWidget *control, const QMouseEvent &release) {
    // A click completes only on the button it was pressed on, and only if nothing was done
    // since its press: a held mouse button across an Enter is not a second answer, even where
    // the pointer moved on the button and put it down again.
    return screen.IsButton(control) && !Completes(control, release);
}

bool PressGuard::ControlKey(ScreenOwner &screen, QWidget *control, const QKeyEvent &key) {
    // A key still on its way to a screen that has just been hidden (a held key repeats) must
    // not press a button there: the answer would land on the next screen's item.
    if (!control->window()->isVisible())
        return true;
    switch (key.key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return screen.PressEnter(control, key);
    case Qt::Key_Space:
        // The space bar presses the focused button as it is released; an unmeant press of it
        // must not even put the button down. An act while it is down puts the button up, and
        // its release then presses nothing.
        if (!screen.IsButton(control))
            return false;
        if (Unmeant(key))
            return true;
        Began(control, key);
        return false;
    default:
        return false;
    }
}

void PressGuard::MarkChange() {
    MarkChangeAt(newestInput_);
}

void PressGuard::Began(QWidget *button, const QInputEvent &press) {
    Gesture &gesture = press.type() == QEvent::KeyPress ? keyGesture_ : mouseGesture_;
    gesture = {button, acts_};
}

bool PressGuard::Completes(QWidget *button, const QMouseEvent &release) {
    if (mouseGesture_.button == button && mouseGesture_.acts == acts_) {
        actingInput_ = release.timestamp();
        return true;
    }
    // The button stays up: the press it took belongs to what was there before.
    if (auto *pushButton = qobject_cast<QAbstractButton *>(button))
        pushButton->setDown(false);
    return false;
}

void PressGuard::Acting(const QInputEvent &press) {
    actingInput_ = press.timestamp();
}

void PressGuard::Acted() {
    ++acts_;
    const quint64 input = std::exchange(actingInput_, 0);
    MarkChangeAt(input != 0 ? input : newestInput_);
    for (const Gesture *gesture : {&keyGesture_, &mouseGesture_})
        if (auto *button = qobject_cast<QAbstractButton *>(gesture->button.data()))
            button->setDown(false);
}

bool PressGuard::TooSoon(const QInputEvent &press) const {
    return TooSoonAfter(press, lastChange_);
}

bool PressGuard::Unmeant(const QKeyEvent &key) const {
    return Repeat(key) || TooSoon(key);
}

void PressGuard::CloseCarriedOut() {
    heldAtClose_ = X11Input::KeysDown();
    if (!heldAtClose_.empty() && !heldKeysCheck_.isActive())
        heldKeysCheck_.start(20, this);
}

bool PressGuard::CloseRepeated() {
    ForgetKeysLetGo();
    return !heldAtClose_.empty();
}

void PressGuard::timerEvent(QTimerEvent *event) {
    if (event->timerId() == heldKeysCheck_.timerId())
        ForgetKeysLetGo();
    else
        QObject::timerEvent(event);
}

void PressGuard::ForgetKeysLetGo() {
    if (heldAtClose_.empty())
        return;
    const std::vector<std::uint8_t> down = X11Input::KeysDown();
    std::erase_if(heldAtClose_, [&](std::uint8_t code) {
        return std::find(down.begin(), down.end(), code) == down.end();
    });
    if (heldAtClose_.empty())
        heldKeysCheck_.stop();
}
