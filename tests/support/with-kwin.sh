#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command natively on KDE's compositor (kwin, one virtual 1280x1024 output of the given
# scale, fractional ones too), in a session bus of its own:
#   with-kwin.sh SCALE COMMAND [ARGS...]
# The command has 45 seconds; the compositor ends with it.
set -euo pipefail
# The compositor's session bus, private to this run and ended with it.
if [ -z "${WITH_KWIN_PRIVATE_BUS:-}" ]; then
    WITH_KWIN_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
# shellcheck source=tests/support/compositor.sh
source "$(dirname "$0")/compositor.sh"
scale=$1
shift
prepareCompositor kwin_wayland
unset DISPLAY WAYLAND_DISPLAY
# kwin's settings at their defaults and nothing of the user's home touched, but for the output's
# scale, set where kwin keeps each output's, as its display settings do: kwin's own --scale
# multiplies the virtual output's pixels and still tells the programs a scale of 1.
export HOME=$runtime XDG_CONFIG_HOME=$runtime/config KWIN_COMPOSE=Q
mkdir -p "$XDG_CONFIG_HOME"
printf '%s\n' \
    '[{"name": "outputs", "data": [{"connectorName": "Virtual-0", "scale": '"$scale"','\
    '   "mode": {"width": 1280, "height": 1024, "refreshRate": 60000}}]},' \
    ' {"name": "setups", "data": [{"lidClosed": false, "outputs": [' \
    '   {"enabled": true, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]' \
    >"$XDG_CONFIG_HOME/kwinoutputconfig.json"
kwin_wayland --virtual --no-lockscreen --no-global-shortcuts --socket wayland-test \
    --width 1280 --height 1024 >"$runtime/kwin.log" 2>&1 &
compositor=$!
waitForCompositor "$runtime/kwin.log"
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
timeout --kill-after=5 45 "$@"
