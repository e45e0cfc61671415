#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command natively on a Wayland compositor of its own (weston, headless, software
# rendering), whose one output has the given scale:
#   with-weston.sh SCALE COMMAND [ARGS...]
# The command has 45 seconds; the compositor ends with it.
set -euo pipefail
# shellcheck source=tests/support/compositor.sh
source "$(dirname "$0")/compositor.sh"
scale=$1
shift
prepareCompositor weston
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --scale="$scale" \
    --socket=wayland-test --idle-time=0 --no-config --log="$runtime/weston.log" &
compositor=$!
waitForCompositor "$runtime/weston.log"
unset DISPLAY
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
timeout --kill-after=5 45 "$@"
