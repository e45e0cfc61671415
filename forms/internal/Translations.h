// SPDX-License-Identifier: MIT
// The toolkit's own texts (the print dialog, the message box buttons) in the programs' language.
#pragma once

// Installs the toolkit's Russian translations the first time one of its dialogs is about to open,
// so that start-up does not pay for them; later calls do nothing. Where the translations are not
// installed, the dialogs keep the toolkit's English.
void LoadToolkitTranslations();
