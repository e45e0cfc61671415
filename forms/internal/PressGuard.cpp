// The input guard: the display server's time of each input event, the gesture each press begins,
// the toolkit's dialogs guarded from their showing, and the keys held at a close request.
#include "forms/internal/PressGuard.h"

#include "forms/internal/X11Input.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QBasicTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace PressGuard {
namespace {

// The newest time of any input event seen, and that of the last change, in the display server's
// milliseconds; zero while none is known.
quint64 newestInput = 0;
quint64 lastChange = 0;
// How many acts have been done; a gesture begun before the latest act completes nothing.
unsigned acts = 0;
// The time of the input that does the act being done (a press, or the release that completes a
// click), when the layer knows it: what the act changes appears then.
quint64 actingInput = 0;

// The server's 32-bit milliseconds wrap: how long after `since` the time `time` is, negative
// where it is earlier.
std::int32_t after(quint64 time, quint64 since) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time) -
                                     static_cast<std::uint32_t>(since));
}

// A press on a button that its release will complete, as a click.
struct Gesture {
    QPointer<QWidget> button;
    unsigned acts = 0;
};
Gesture keyGesture;
Gesture mouseGesture;

// Keys by scan code: the time of their latest press and release, and whether that press was a
// held key's repeat. The server repeats a held key as a release and a press at the same time; the
// toolkit marks them only when they arrive together, and on a busy machine they come apart.
struct KeyTimes {
    quint64 pressed = 0;
    quint64 released = 0;
    bool repeat = false;
};
std::map<quint32, KeyTimes> keyTimes;

void noteKey(const QKeyEvent &key) {
    if (key.isAutoRepeat() || key.timestamp() == 0)
        return;
    KeyTimes &times = keyTimes[key.nativeScanCode()];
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

bool repeat(const QKeyEvent &key) {
    if (key.isAutoRepeat())
        return true;
    const auto times = keyTimes.find(key.nativeScanCode());
    return times != keyTimes.end() && times->second.pressed == key.timestamp() &&
           times->second.repeat;
}

void markChangeAt(quint64 time) {
    if (time != 0 && (lastChange == 0 || after(time, lastChange) > 0))
        lastChange = time;
}

bool tooSoonAfter(const QInputEvent &press, quint64 change) {
    if (press.timestamp() == 0 || change == 0)
        return false;
    // A press older than the change (it waited in the queue while the change was made) comes
    // out negative, and too soon.
    return after(press.timestamp(), change) <
           QGuiApplication::styleHints()->mouseDoubleClickInterval();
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

// The toolkit's own dialogs (the print dialog and its parts, the error box) get the screens'
// guard: no press made before one was shown or too soon after, no repeat of a key that acts
// there, and no release completing a press that the dialog did not take.
struct DialogInput {
    // The server's time of the dialog's showing; zero while its stamp is on its way.
    quint64 shown = 0;
    std::vector<int> keysTaken;
    bool buttonTaken = false;
};

class InputClock : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override {
        for (auto &[window, input] : dialogs_)
            if (quint64 time = 0; input.shown == 0 && X11Input::StampOf(message, window, &time))
                input.shown = time;
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (auto *dialog = qobject_cast<QDialog *>(watched);
                dialog != nullptr && dialog->isWindow() && dialog->windowHandle() != nullptr)
                DialogShown(dialog->windowHandle(), event->type() == QEvent::Show);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
        }
        const auto *input = static_cast<QInputEvent *>(event);
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            noteKey(*static_cast<const QKeyEvent *>(input));
        // A press begins a gesture of its own; whatever it acts on, it is what is acted on.
        if (isPress(event->type()))
            actingInput = 0;
        // A dialog's window takes every input event once, before its widgets do.
        const auto dialog = dialogs_.find(qobject_cast<QWindow *>(watched));
        const bool drop = dialog != dialogs_.end() && Unmeant(dialog->second, *input);
        if (const quint64 time = input->timestamp(); time != 0)
            newestInput = time;
        return drop;
    }

private:
    void DialogShown(QWindow *window, bool shown) {
        if (!shown) {
            dialogs_.erase(window);
            return;
        }
        DialogInput &input = dialogs_[window];
        input = {};
        if (!X11Input::StampWindow(window))
            input.shown = std::max<quint64>(newestInput, 1);
    }

    static bool Unmeant(DialogInput &dialog, const QInputEvent &event) {
        const bool key = event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
        const int code = key ? static_cast<const QKeyEvent &>(event).key() : 0;
        auto taken = std::find(dialog.keysTaken.begin(), dialog.keysTaken.end(), code);
        if (!isPress(event.type())) {
            if (!key)
                return !std::exchange(dialog.buttonTaken, false);
            if (repeat(static_cast<const QKeyEvent &>(event)))
                return taken == dialog.keysTaken.end();
            if (taken == dialog.keysTaken.end())
                return true;
            dialog.keysTaken.erase(taken);
            return false;
        }
        if (key && repeat(static_cast<const QKeyEvent &>(event)))
            return taken == dialog.keysTaken.end() ||
                   actingKey(static_cast<const QKeyEvent &>(event));
        if (event.timestamp() != 0 &&
            (dialog.shown == 0 ||
             tooSoonAfter(event, lastChange != 0 && after(lastChange, dialog.shown) > 0
                                     ? lastChange
                                     : dialog.shown)))
            return true;
        if (!key)
            dialog.buttonTaken = true;
        else if (taken == dialog.keysTaken.end())
            dialog.keysTaken.push_back(code);
        return false;
    }

    std::map<QWindow *, DialogInput> dialogs_;
};

// The keys held down when a close request was last carried out, until each is seen up: while
// one of them is still down, a close request is that key's repeat.
class HeldKeys : public QObject {
public:
    using QObject::QObject;

    void Note() {
        held_ = X11Input::KeysDown();
        if (!held_.empty() && timer_.isActive() == false)
            timer_.start(20, this);
    }

    bool StillHeld() {
        Forget();
        return !held_.empty();
    }

protected:
    void timerEvent(QTimerEvent *) override { Forget(); }

private:
    void Forget() {
        if (held_.empty())
            return;
        const std::vector<std::uint8_t> down = X11Input::KeysDown();
        std::erase_if(held_, [&](std::uint8_t code) {
            return std::find(down.begin(), down.end(), code) == down.end();
        });
        if (held_.empty())
            timer_.stop();
    }

    std::vector<std::uint8_t> held_;
    QBasicTimer timer_;
};

QPointer<InputClock> inputClock;
QPointer<HeldKeys> heldKeys;

} // namespace

void Watch() {
    if (inputClock == nullptr) {
        inputClock = new InputClock(qApp);
        qApp->installEventFilter(inputClock);
        qApp->installNativeEventFilter(inputClock);
        heldKeys = new HeldKeys(qApp);
    }
}

void MarkChange() {
    markChangeAt(newestInput);
}

void Began(QWidget *button, const QInputEvent &press) {
    Gesture &gesture = press.type() == QEvent::KeyPress ? keyGesture : mouseGesture;
    gesture = {button, acts};
}

bool Completes(QWidget *button, const QMouseEvent &release) {
    const Gesture &gesture = mouseGesture;
    if (gesture.button == button && gesture.acts == acts) {
        actingInput = release.timestamp();
        return true;
    }
    // The button stays up: the press it took belongs to what was there before.
    if (auto *pushButton = qobject_cast<QAbstractButton *>(button))
        pushButton->setDown(false);
    return false;
}

void Acting(const QInputEvent &press) {
    actingInput = press.timestamp();
}

void Acted() {
    ++acts;
    const quint64 input = std::exchange(actingInput, 0);
    markChangeAt(input != 0 ? input : newestInput);
    for (const Gesture *gesture : {&keyGesture, &mouseGesture})
        if (auto *button = qobject_cast<QAbstractButton *>(gesture->button.data()))
            button->setDown(false);
}

bool TooSoon(const QInputEvent &press) {
    return tooSoonAfter(press, lastChange);
}

bool Unmeant(const QKeyEvent &key) {
    return repeat(key) || TooSoon(key);
}

void CloseCarriedOut() {
    heldKeys->Note();
}

bool CloseRepeated() {
    return heldKeys != nullptr && heldKeys->StillHeld();
}

} // namespace PressGuard
