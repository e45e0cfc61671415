// SPDX-License-Identifier: MIT
#include "forms/internal/Log.h"

Q_LOGGING_CATEGORY(formsLog, "questionnaires.forms")
