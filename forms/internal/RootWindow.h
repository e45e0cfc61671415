// Inside the layer only: what the desktop tells every program on the X root window.
#pragma once

#include <QByteArray>

// A text property of the X root window of the display the toolkit would use; empty where there
// is none or the toolkit would not use X. The X connection library is loaded only then.
QByteArray RootWindowText(const char *property);
