#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command natively on GNOME's compositor (mutter, headless, one virtual monitor at scale
# 1), in a session bus of its own, where mutter's remote-desktop interface can press its keys
# (COMPOSITOR_KEYS=mutter tells the command so):
#   with-mutter.sh COMMAND [ARGS...]
# The command has 45 seconds; the compositor ends with it.
set -euo pipefail
# The compositor's session bus, private to this run and ended with it.
if [ -z "${WITH_MUTTER_PRIVATE_BUS:-}" ]; then
    WITH_MUTTER_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
# shellcheck source=tests/support/compositor.sh
source "$(dirname "$0")/compositor.sh"
prepareCompositor mutter
unset DISPLAY WAYLAND_DISPLAY
# mutter's settings at their defaults, in memory, and nothing of the user's home touched.
export HOME=$runtime GSETTINGS_BACKEND=memory
mutter --headless --wayland --no-x11 --wayland-display=wayland-test \
    --virtual-monitor 1280x1024 >"$runtime/mutter.log" 2>&1 &
compositor=$!
waitForCompositor "$runtime/mutter.log"
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland COMPOSITOR_KEYS=mutter
timeout --kill-after=5 45 "$@"
