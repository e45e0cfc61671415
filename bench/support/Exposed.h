// Benchmark support: the offscreen platform at the design density, and waiting for a window to
// be exposed.
#pragma once

class QWidget;

// Unless the environment names a platform, selects the offscreen one at 120 ppi, as the tests
// do. The configuration file stays in a temporary directory until the process ends.
void useOffscreenPlatform();

// Runs the event loop until the window has been exposed and painted; 0 then, 1 on a timeout.
int runUntilExposed(QWidget *window);
