# shellcheck shell=bash
# Sourced by the compositor scripts: waits until a compositor started in the background listens.
#   waitForCompositor NAME PID LOG  fails, showing LOG, when no socket $XDG_RUNTIME_DIR/wayland-test
#                                   came before the compositor ended or ten seconds passed.
waitForCompositor() {
    local name=$1 pid=$2 log=$3
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && return 0
    echo "$name did not start:" >&2
    cat "$log" >&2
    return 1
}
