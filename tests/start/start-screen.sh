# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the start tests: waits until the program's start screen shows, or it has ended.
#   waitForStartScreen TITLE PID OUTPUT  fails, showing OUTPUT, when no start screen showed.
waitForStartScreen() {
    local title=$1 pid=$2 output=$3
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && return 0
    echo "no start screen \"$title\"" >&2
    cat "$output" >&2
    return 1
}
