#!/usr/bin/env bash
# Runs a command natively on GNOME's compositor (mutter, headless, one virtual monitor at scale
# 1), in a session bus of its own, where mutter's remote-desktop interface can press its keys:
#   with-mutter.sh COMMAND [ARGS...]
# The command has 45 seconds; the compositor ends with it.
set -euo pipefail
command -v mutter >/dev/null || {
    echo "mutter is not installed (Debian packages: mutter qt6-wayland)." >&2
    exit 1
}
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
unset DISPLAY WAYLAND_DISPLAY
# mutter's settings at their defaults, in memory, and nothing of the user's home touched.
export XDG_RUNTIME_DIR=$runtime HOME=$runtime GSETTINGS_BACKEND=memory
export QT_QPA_PLATFORM=wayland
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- bash -c '
    mutter --headless --wayland --no-x11 --wayland-display=wayland-test \
        --virtual-monitor 1280x1024 >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
    compositor=$!
    trap "kill $compositor 2>/dev/null; wait" EXIT
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
        kill -0 $compositor 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] || {
        echo "mutter did not start:" >&2
        cat "$XDG_RUNTIME_DIR/mutter.log" >&2
        exit 1
    }
    export WAYLAND_DISPLAY=wayland-test
    timeout --kill-after=5 45 "$@"' with-mutter "$@"
