#!/usr/bin/env bash
# Takes the README's screenshots: each program started on a virtual display at 120 ppi and
# walked through with the keyboard, every screen captured with its window frame.
#   docs/screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${SCREENSHOTS_ON_DISPLAY:-}" ]; then
    SCREENSHOTS_ON_DISPLAY=1 exec "$here/../tests/support/with-display.sh" 120 "$0" "$@"
fi

# Waits until the active window's title is the given one, then captures it with its frame.
shoot() {
    local title=$1 file=$2 window=""
    for _ in $(seq 100); do
        window=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$window" ] && [ "$(xdotool getwindowname "$window")" = "$title" ] && break
        window=""
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window \"$title\"" >&2; exit 1; }
    sleep 0.3
    import -frame -window "$window" "$out/$file"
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
kill "$program"
wait "$program" 2>/dev/null || true

# The printed key: one page printed to the tests' own spooler, rendered as the paper shows it.
QT_QPA_PLATFORM=offscreen KEEP_PRINTED_KEY="$out/depression-printed-key.pdf" \
    "$build/tests/depression/tst_depression_print" theKeyIsPrintedOnOnePage >/dev/null
pdftoppm -png -r 80 -singlefile "$out/depression-printed-key.pdf" "$out/depression-printed-key"
rm "$out/depression-printed-key.pdf"
echo "$out/depression-printed-key.png"
