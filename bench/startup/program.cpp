// SPDX-License-Identifier: MIT
// Start-up harness: a program's screens created and its start screen shown, then exit.
#include PROGRAM_HEADER

#include "bench/support/Exposed.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/testing/Widgets.h"

int main(int argc, char **argv) {
    endPhase("main");
    useOffscreenPlatform();
    TApplication application(argc, argv);
    endPhase("application");
    CreateForms();
    endPhase("screens");
    application.ShowMainForm();
    endPhase("show");
    return runUntilExposed(WindowOf(application.MainForm()));
}
