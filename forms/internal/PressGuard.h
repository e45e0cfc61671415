// Inside the layer only: the guard against presses the person could not have meant.
#pragma once

class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// A press that comes sooner than the desktop's double-click interval after a button acted or a
// screen appeared is the second half of a double-click, a bounce or a burst already on its way:
// it was meant for what the person saw before, not for what is on the screen now. A button acts
// as its click completes (on the release of the mouse button or the space bar) or as Enter goes
// down, and what it changes appears then: the interval counts from that moment, not from the
// press that began the click. Input
// events carry the display server's time of the press, so a burst that waited in the queue of a
// busy machine is judged by when the person pressed, not by when it is handled. One press and
// its release are one act: a release completes a click only on the button pressed, and only if
// nothing was done since that press. The toolkit's own dialogs (print dialog, error box) are
// guarded alike, from the moment the display server shows them.
namespace PressGuard {
// Starts watching the application's input for the newest time the display server gave one, and
// guarding the toolkit's dialogs.
void Watch();
// A screen appeared: a change, as of the newest input seen.
void MarkChange();
// A press on a button began a gesture that its release may complete.
void Began(QWidget *button, const QInputEvent &press);
// Whether a mouse button's release on a button completes its gesture; if not, the button is put
// back up.
bool Completes(QWidget *button, const QMouseEvent &release);
// An Enter press is about to act.
void Acting(const QInputEvent &press);
// A button acted: a change, as of the input that made it (the Enter press, or the release that
// completed the click; else the newest input seen), and every gesture begun before it now
// completes nothing.
void Acted();
// Whether this press comes too soon after the last change. Events without a time (made up by a
// program rather than by the display server) are never judged.
bool TooSoon(const QInputEvent &press);
// A key press that must press no button: an auto-repeat, or too soon.
bool Unmeant(const QKeyEvent &key);
// A close request was carried out: the keys held down now are watched until they are let go.
void CloseCarriedOut();
// Whether a close request comes while a key held at the last one carried out is still down.
bool CloseRepeated();
} // namespace PressGuard
