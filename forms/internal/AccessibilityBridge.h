// SPDX-License-Identifier: MIT
// Inside the layer only: the accessibility bridge, which reads the screens' widgets for a screen
// reader.
#pragma once

// Makes the layer's screens and labels known to the toolkit's accessibility bridge and follows
// the news of their texts; once, by the application, before any screen is made.
void InstallAccessibility();
