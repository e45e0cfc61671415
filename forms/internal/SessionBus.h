// SPDX-License-Identifier: MIT
// Inside the layer only: whether the session bus answers, asked before the toolkit starts.
#pragma once

#include <QByteArray>

#include <chrono>

// The address the D-Bus library would reach the session bus at: the environment's, else the
// socket in the session's runtime folder; empty when there is neither.
QByteArray SessionBusAddress();

// Whether a bus at this D-Bus address answers the first step of a connection (the
// authentication's opening) within the deadline. Kinds of address that cannot be asked this
// way count as answering.
bool BusAnswers(const QByteArray &address, std::chrono::milliseconds deadline);
