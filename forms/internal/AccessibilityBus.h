// SPDX-License-Identifier: MIT
// Inside the layer only: whether the accessibility bus answers, asked before the toolkit starts.
#pragma once

#include <QByteArray>

#include <chrono>

// Whether every accessibility bus the toolkit's bridge would connect to answers by the deadline:
// the one the session bus's accessibility service names, and the one the X root window names
// (empty where there is none).
// The bridge's connection to a bus that takes it and never answers blocks the screens' thread
// for good; where there is no such bus, there is nothing to wait for.
bool AccessibilityBusAnswers(const QByteArray &sessionBus, const QByteArray &rootWindowBus,
                             std::chrono::steady_clock::time_point deadline);
