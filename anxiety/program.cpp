// Creates the six screens once, hidden; the start screen, created first, is the main screen.
#include "anxiety/program.h"

#include "anxiety/dialog1.h"
#include "anxiety/dialog2.h"
#include "anxiety/main.h"
#include "anxiety/part1.h"
#include "anxiety/part2.h"
#include "anxiety/res.h"

#include "forms/Application.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
}
