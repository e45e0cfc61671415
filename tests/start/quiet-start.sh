#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started outside a desktop session, where nothing names the runtime folder, a program shows its
# start screen and writes nothing to its output or error stream:
#   quiet-start.sh PROGRAM TITLE
set -euo pipefail
# shellcheck source=tests/start/start-screen.sh
source "$(dirname "$0")/start-screen.sh"
program=$1
title=$2
scratch=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# The toolkit's runtime folder falls under TMPDIR, here a private one.
TMPDIR=$scratch env -u XDG_RUNTIME_DIR "$program" >"$scratch/output" 2>&1 &
pid=$!
waitForStartScreen "$title" "$pid" "$scratch/output" || exit 1
if [ -s "$scratch/output" ]; then
    echo "the start wrote:" >&2
    cat "$scratch/output" >&2
    exit 1
fi
