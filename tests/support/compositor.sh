# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the compositor scripts, for a compositor of the run's own in the background.
#   prepareCompositor NAME  fails unless NAME is installed; makes the run's private runtime
#                           folder (XDG_RUNTIME_DIR), which goes, and the compositor started in
#                           $compositor ends, as the script ends.
#   waitForCompositor LOG   fails, showing LOG, when no socket $XDG_RUNTIME_DIR/wayland-test
#                           came before the compositor ended or ten seconds passed.
prepareCompositor() {
    command -v "$1" >/dev/null || {
        echo "$1 is not installed (Debian packages: $1 qt6-wayland)." >&2
        exit 1
    }
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime
    trap endCompositor EXIT
}

endCompositor() {
    if [ -n "${compositor:-}" ]; then kill "$compositor" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}

waitForCompositor() {
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && return 0
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && return 0
    echo "the compositor did not start:" >&2
    cat "$1" >&2
    return 1
}
