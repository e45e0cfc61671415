#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# At a desktop density (Xft.dpi) the program cannot honour, it still shows its start screen, says
# on its error stream which density it lays the screens out at instead, and a SIGTERM ends it:
#   density.sh PROGRAM TITLE XFT_DPI SAID
# where SAID is the line expected on the error stream, or empty for none.
set -euo pipefail
# shellcheck source=tests/start/start-screen.sh
source "$(dirname "$0")/start-screen.sh"
program=$1
title=$2
density=$3
said=${4:-}
scratch=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
echo "Xft.dpi: $density" | xrdb -nocpp -merge
"$program" >"$scratch/output" 2>&1 &
pid=$!
waitForStartScreen "$title" "$pid" "$scratch/output" || {
    echo "at Xft.dpi $density" >&2
    exit 1
}
kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "a SIGTERM did not end it at Xft.dpi $density" >&2
    exit 1
fi
pid=
if [ "$(cat "$scratch/output")" != "$said" ]; then
    echo "at Xft.dpi $density the start wrote:" >&2
    cat "$scratch/output" >&2
    echo "instead of: $said" >&2
    exit 1
fi
