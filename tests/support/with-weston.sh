#!/usr/bin/env bash
# Runs a command natively on a Wayland compositor of its own (weston, headless, software
# rendering), whose one output has the given scale:
#   with-weston.sh SCALE COMMAND [ARGS...]
# The command has 45 seconds; the compositor ends with it.
set -euo pipefail
# shellcheck source=tests/support/compositor-socket.sh
source "$(dirname "$0")/compositor-socket.sh"
scale=$1
shift
command -v weston >/dev/null || {
    echo "weston is not installed (Debian packages: weston qt6-wayland)." >&2
    exit 1
}
runtime=$(mktemp -d)
chmod 700 "$runtime"
cleanup() {
    if [ -n "${compositor:-}" ]; then kill "$compositor" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --scale="$scale" \
    --socket=wayland-test --idle-time=0 --no-config --log="$runtime/weston.log" &
compositor=$!
waitForCompositor weston "$compositor" "$runtime/weston.log"
unset DISPLAY
export WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
timeout --kill-after=5 45 "$@"
