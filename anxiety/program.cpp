// SPDX-License-Identifier: MIT
// Creates the six screens once, hidden; the start screen, created first, is the main screen.
#include "program.h"

#include "dialog1.h"
#include "dialog2.h"
#include "main.h"
#include "part1.h"
#include "part2.h"
#include "res.h"

#include "forms/Application.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
}
