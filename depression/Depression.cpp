// SPDX-License-Identifier: MIT
// Depression: the Zung self-rating depression scale.
#include "program.h"

#include "forms/Application.h"

int main(int argc, char **argv) {
    TApplication application(argc, argv);
    CreateForms();
    return application.Run();
}
