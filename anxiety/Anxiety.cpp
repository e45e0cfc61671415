// SPDX-License-Identifier: MIT
// Anxiety: the Spielberger–Khanin state and trait anxiety inventory.
#include "program.h"

#include "forms/Application.h"

int main(int argc, char **argv) {
    TApplication application(argc, argv);
    CreateForms();
    return application.Run();
}
