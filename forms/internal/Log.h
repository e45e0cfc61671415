// SPDX-License-Identifier: MIT
// The layer's warnings: what the program cannot do as asked and does instead, each a sentence
// for the person reading the error stream. Through the toolkit's logging, they carry the
// category's name and can be turned off, as QT_LOGGING_RULES="questionnaires.forms.warning=false".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(formsLog)
