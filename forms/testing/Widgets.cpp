// SPDX-License-Identifier: MIT
// The tests' one way to the widgets the layer keeps to itself.
#include "forms/testing/Widgets.h"

#include "forms/Controls.h"
#include "forms/Form.h"

QWidget *WidgetOf(const TControl *control) {
    return control->Widget();
}

QWidget *WindowOf(const TForm *form) {
    return form->Window();
}
