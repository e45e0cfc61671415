// SPDX-License-Identifier: MIT
// For tests and benchmarks only, never for programs: the toolkit's widget behind a control and
// the window behind a screen, to drive them with real events and read what they show.
#pragma once

class QWidget;
class TControl;
class TForm;

QWidget *WidgetOf(const TControl *control);
QWidget *WindowOf(const TForm *form);
