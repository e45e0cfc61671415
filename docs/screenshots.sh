#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots: each program started on a virtual display at 120 ppi and
# walked through with the keyboard, every screen captured with its window frame, and the key
# that Depression's key screen shows printed from that screen to a print spooler of our own.
#   docs/screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${SCREENSHOTS_ON_DISPLAY:-}" ]; then
    # The spooler expects the one job printed below and keeps its file, as the paper shows it.
    SCREENSHOTS_ON_DISPLAY=1 KEEP_LAST_JOB="$out/depression-printed-key.pdf" \
        "$here/../tests/support/with-display.sh" 120 "$build/tests/with-spooler" test 1 "$0" "$@"
    pdftoppm -png -r 80 -singlefile "$out/depression-printed-key.pdf" "$out/depression-printed-key"
    rm "$out/depression-printed-key.pdf"
    echo "$out/depression-printed-key.png"
    exit 0
fi

# The title of the active window, or nothing while there is none. The window manager can still
# name a window that has just gone, so a failed query counts as none.
activeTitle() {
    local window
    window=$(xdotool getactivewindow 2>/dev/null) || return 0
    xdotool getwindowname "$window" 2>/dev/null || true
}

# Waits until the active window's title is the given one.
waitFor() {
    local title=$1
    for _ in $(seq 100); do
        [ "$(activeTitle)" = "$title" ] && return 0
        sleep 0.1
    done
    echo "no window \"$title\"" >&2
    exit 1
}

# Waits for the given screen, then captures it with its frame.
shoot() {
    local title=$1 file=$2
    waitFor "$title"
    sleep 0.3
    import -frame -window "$(xdotool getactivewindow)" "$out/$file"
    echo "$out/$file"
}

# Key by key as a person presses: the screens take no press that comes sooner than the
# desktop's double-click interval after a screen appeared or its statement changed.
press() {
    local key
    for key in "$@"; do
        sleep 0.5
        xdotool key "$key"
    done
}

"$build/anxiety/Anxiety" &
program=$!
shoot "Тест Спилбергера-Ханина" anxiety-start.png
press Return
shoot "Тест Спилбергера-Ханина " anxiety-part-one.png
press Return
shoot "Тест Спилбергера-Ханина : Пункт № 1" anxiety-question-1.png
for _ in $(seq 20); do press Tab Return; done
shoot "Тест Спилбергера-Ханина " anxiety-part-two.png
press Return
# The longest statement of the inventory is item 38.
for _ in $(seq 17); do press Return; done
shoot "Тест Спилбергера-Ханина : Пункт № 38" anxiety-question-38.png
for _ in $(seq 3); do press Tab Return; done
shoot "Тест Спилбергера-Ханина - результат" anxiety-result.png
kill "$program"
wait "$program" 2>/dev/null || true

"$build/depression/Depression" &
program=$!
shoot "Шкала Депрессии" depression-start.png
press Return
shoot "Шкала Депрессии : Пункт № 1" depression-question-1.png
press Return Return Return Return Return
shoot "Шкала Депрессии : Пункт № 6" depression-question-6.png
for _ in $(seq 15); do press Tab Return; done
shoot "Шкала Депрессии - результат" depression-result.png
press Tab Return
shoot "Шкала Депрессии - подробнее" depression-key.png
# "Печать", then the print dialog's own default button, on the spooler's one queue.
press Tab Return
for _ in $(seq 100); do
    title=$(activeTitle)
    [ -n "$title" ] && [ "$title" != "Шкала Депрессии - подробнее" ] && break
    sleep 0.1
done
press Return
waitFor "Шкала Депрессии - подробнее"
# The job goes to the spooler once the dialog has closed, and the screens hold keys until it is
# handed over: "Ok" (past the key's rows), then "Выход" on the start screen end the program
# after the print.
press Tab Tab Return
waitFor "Шкала Депрессии"
press Tab Return
wait "$program"
