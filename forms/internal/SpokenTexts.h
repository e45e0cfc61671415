// SPDX-License-Identifier: MIT
// Inside the layer only: what screens and controls tell of themselves for a screen reader, as the
// toolkit's widgets do, for the accessibility bridge to read: a control's spoken text as a
// property of its widget, and an event sent to a screen's window when its texts change.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// The property of a label's or memo's widget that holds the text spoken for it instead of what it
// shows; a button's is its accessible name.
inline constexpr char SpokenTextProperty[] = "spokenText";

// The event a screen's window is sent when its caption or the caption of one of its labels has
// changed.
inline QEvent::Type ScreenTextsChanged() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

inline void TellScreenTextsChanged(QWidget *window) {
    QEvent changed(ScreenTextsChanged());
    QCoreApplication::sendEvent(window, &changed);
}
