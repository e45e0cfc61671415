// SPDX-License-Identifier: MIT
// Benchmark support for start-up harnesses: the programs' start conditions, the phases counted
// under callgrind, and waiting for a window to be exposed.
#pragma once

class QIcon;
class QString;
class QWidget;

// Unless the environment names a platform, selects the offscreen one at 120 ppi, as the tests
// do. The configuration file stays in a temporary directory until the process ends.
void useOffscreenPlatform();

// For a floor: the start conditions the forms layer gives the programs before the toolkit
// starts (the offscreen platform unless one is named, no scaling by the toolkit, no session bus
// started where none runs), so that a floor pays for nothing the programs are spared.
void startAsThePrograms();

// Marks the end of a start-up phase: under callgrind the instructions so far are written out
// under the phase's name; elsewhere nothing happens.
void endPhase(const char *name);

// The style's stock check mark or cross at its design size, read as the forms layer reads it.
QIcon stockImage(const QString &name);

// Runs the event loop until the window has been exposed and painted; 0 then, 1 on a timeout.
int runUntilExposed(QWidget *window);
