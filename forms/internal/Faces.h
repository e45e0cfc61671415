// SPDX-License-Identifier: MIT
// Inside the layer only: the installed faces that stand in for the designer's Windows faces.
#pragma once

#include <QFont>
#include <QString>

// Registers the stand-ins as the toolkit's substitutions of the designer's face names, for text
// drawn in a face asked for by its design name.
void RegisterFaceSubstitutions();

// The installed family for a design face name: the first of its stand-ins that is installed
// (looked up once per name), or the name itself where none is, for fontconfig to match. Asking
// for it directly spares fontconfig a sort of fallbacks for the design name.
QString InstalledFamily(const QString &designName);

// The screens' font, the designer's MS Sans Serif, at a height in pixels.
QFont ScreenFont(int pixelHeight);
