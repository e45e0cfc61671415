// SPDX-License-Identifier: MIT
// Creates the four screens once, hidden; the start screen, created first, is the main screen.
#include "program.h"

#include "More.h"
#include "dialog.h"
#include "main.h"
#include "res.h"

#include "forms/Application.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
}
