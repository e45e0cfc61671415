// Inside the layer only: the toolkit window behind a TForm, and the guard against presses the
// person could not have meant.
#pragma once

#include <QBasicTimer>
#include <QWidget>

class QInputEvent;
class QKeyEvent;
class TForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm *owner);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm *owner_;
    // Puts the screen back in its one state once the state asked for has been taken.
    QBasicTimer stateKeeper_;
};

// A press that comes sooner than the desktop's double-click interval after a button was pressed
// or a screen appeared is the second half of a double-click, a bounce or a burst already on its
// way: it was meant for what the person saw before, not for what is on the screen now. Input
// events carry the display server's time of the press, so a burst that waited in the queue of a
// busy machine is judged by when the person pressed, not by when it is handled.
namespace PressGuard {
// Starts watching the application's input for the newest time the display server gave one.
void Watch();
// A button was pressed or a screen appeared: a change, as of the newest input seen.
void MarkChange();
// Whether this press comes too soon after the last change. Events without a time (made up by a
// program rather than by the display server) are never judged.
bool TooSoon(const QInputEvent &press);
// A key press that must press no button: an auto-repeat, or too soon.
bool Unmeant(const QKeyEvent &key);
} // namespace PressGuard
