// Inside the layer only: the screens' part in what the accessibility bridge tells a screen reader.
#pragma once

#include "forms/AnsiString.h"

class QWidget;
class TForm;

// Gives a control's widget the text a screen reader speaks for it.
void GiveSpokenText(QWidget *widget, const AnsiString &text);

// A screen's caption or the caption of one of its controls has changed. A screen that is showing
// is read again once the handler that changed it has run.
void ContentChanged(TForm *form);

// Makes the layer's screens and labels known to the accessibility bridge.
void InstallAccessibility();
