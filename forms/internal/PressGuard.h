// SPDX-License-Identifier: MIT
// Inside the layer only: the guard against presses the person could not have meant.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QBasicTimer>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <vector>

class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class QWindow;
class ScreenOwner;

// A press that comes sooner than the desktop's double-click interval after a button acted or a
// screen appeared is the second half of a double-click, a bounce or a burst already on its way:
// it was meant for what the person saw before, not for what is on the screen now. A button acts
// as its click completes (on the release of the mouse button or the space bar) or as Enter goes
// down, and what it changes appears then: the interval counts from that moment, not from the
// press that began the click. Input events carry the display server's time of the press, so a
// burst that waited in the queue of a busy machine is judged by when the person pressed, not by
// when it is handled. One press and its release are one act: a release completes a click only
// on the button pressed, and only if nothing was done since that press. The toolkit's own
// dialogs (print dialog, error box) are guarded alike, from the moment the display server shows
// them.
//
// One guard serves the application: it watches all input for the display server's newest time,
// guards the toolkit's dialogs, and filters the input of every screen's controls.
class PressGuard : public QObject, public QAbstractNativeEventFilter {
public:
    PressGuard();
    ~PressGuard() override;
    PressGuard(const PressGuard &) = delete;
    PressGuard &operator=(const PressGuard &) = delete;

    // The filter for a control of a screen: the screen's keyboard and mouse rules.
    QObject *ControlFilter() { return &controlFilter_; }

    // A screen appeared: a change, as of the newest input seen.
    void MarkChange();
    // A press on a button began a gesture that its release may complete.
    void Began(QWidget *button, const QInputEvent &press);
    // Whether a mouse button's release on a button completes its gesture; if not, the button is
    // put back up.
    bool Completes(QWidget *button, const QMouseEvent &release);
    // An Enter press is about to act.
    void Acting(const QInputEvent &press);
    // A button acted: a change, as of the input that made it (the Enter press, or the release
    // that completed the click; else the newest input seen), and every gesture begun before it
    // now completes nothing.
    void Acted();
    // Whether this press comes too soon after the last change. Events without a time (made up by
    // a program rather than by the display server) are never judged.
    bool TooSoon(const QInputEvent &press) const;
    // A key press that must press no button: an auto-repeat, or too soon.
    bool Unmeant(const QKeyEvent &key) const;
    // A close request was carried out: the keys held down now are watched until they are let go.
    void CloseCarriedOut();
    // Whether a close request comes while a key held at the last one carried out is still down.
    bool CloseRepeated();

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override;

protected:
    // Every input event of the application, and the toolkit's dialogs showing and hiding.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // A press on a button that its release will complete, as a click.
    struct Gesture {
        QPointer<QWidget> button;
        unsigned acts = 0;
    };
    // A key, by scan code: the time of its latest press and release, and whether that press was
    // a held key's repeat.
    struct KeyTimes {
        quint64 pressed = 0;
        quint64 released = 0;
        bool repeat = false;
    };
    // A toolkit dialog's input: the server's time of its showing (zero while its stamp is on its
    // way), and the keys and mouse button it took a press of.
    struct DialogInput {
        quint64 shown = 0;
        std::vector<int> keysTaken;
        bool buttonTaken = false;
    };
    // Hands a screen's controls' input to the guard.
    class ControlInputFilter : public QObject {
    public:
        explicit ControlInputFilter(PressGuard &guard) : guard_(guard) {}

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        PressGuard &guard_;
    };

    void NoteKey(const QKeyEvent &key);
    bool Repeat(const QKeyEvent &key) const;
    void MarkChangeAt(quint64 time);
    bool TooSoonAfter(const QInputEvent &press, quint64 change) const;

    void DialogShown(QWindow *window, bool shown);
    bool DialogKeyUnmeant(DialogInput &dialog, const QKeyEvent &key) const;
    bool DialogButtonUnmeant(DialogInput &dialog, const QMouseEvent &event) const;
    bool TooSoonForDialog(const DialogInput &dialog, const QInputEvent &press) const;

    bool ControlInput(QWidget *control, QEvent *event);
    bool ControlPress(ScreenOwner &screen, QWidget *control, const QMouseEvent &press);
    bool ControlRelease(ScreenOwner &screen, QWidget *control, const QMouseEvent &release);
    bool ControlKey(ScreenOwner &screen, QWidget *control, const QKeyEvent &key);

    void ForgetKeysLetGo();

    // The newest time of any input event seen, and that of the last change, in the display
    // server's milliseconds; zero while none is known.
    quint64 newestInput_ = 0;
    quint64 lastChange_ = 0;
    // How many acts have been done; a gesture begun before the latest act completes nothing.
    unsigned acts_ = 0;
    // The time of the input that does the act being done (a press, or the release that
    // completes a click), when the layer knows it: what the act changes appears then.
    quint64 actingInput_ = 0;
    Gesture keyGesture_;
    Gesture mouseGesture_;
    // The server repeats a held key as a release and a press at the same time; the toolkit marks
    // them only when they arrive together, and on a busy machine they come apart.
    std::map<quint32, KeyTimes> keyTimes_;
    // The toolkit's dialogs being shown, by their window.
    std::map<QWindow *, DialogInput> dialogs_;
    // The keys held down when a close request was last carried out, until each is seen up:
    // while one of them is still down, a close request is that key's repeat.
    std::vector<std::uint8_t> heldAtClose_;
    QBasicTimer heldKeysCheck_;
    ControlInputFilter controlFilter_{*this};
};
