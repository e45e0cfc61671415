// Creates the four screens once, hidden; the start screen, created first, is the main screen.
#include "depression/program.h"

#include "depression/More.h"
#include "depression/dialog.h"
#include "depression/main.h"
#include "depression/res.h"

#include "forms/Application.h"

void CreateForms() {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
}
