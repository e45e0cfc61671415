#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a virtual X display of its own with a window manager, at a given density
# and, if given, size (1280x1024 otherwise):
#   with-display.sh DPI [WIDTHxHEIGHT] COMMAND [ARGS...]
set -euo pipefail
dpi=$1
shift
size=1280x1024
if [[ ${1:-} =~ ^[0-9]+x[0-9]+$ ]]; then
    size=$1
    shift
fi
for tool in Xvfb xrdb openbox xprop; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed (Debian packages: xvfb x11-xserver-utils openbox x11-utils)." >&2
        exit 1
    }
done
runtime=$(mktemp -d)
cleanup() {
    if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
    if [ -n "${server:-}" ]; then kill "$server" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "${size}x24" -dpi "$dpi" -nolisten tcp -noreset \
    >"$runtime/xvfb.log" 2>&1 &
server=$!
read -r -t 20 number <&"$displayfd"
export DISPLAY=":$number"
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
openbox --sm-disable >"$runtime/wm.log" 2>&1 &
wm=$!
# The window manager is ready once it has claimed the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
"$@"
