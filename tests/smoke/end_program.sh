#!/usr/bin/env bash
# Starts the real program on a plain X server (no window manager), clicks 終了 (Command5) with
# the mouse and expects the program to end at once with exit status 0.
# Usage: end_program.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$here/end_program.sh" "$program" \
        </dev/null
fi

export QT_QPA_PLATFORM=xcb
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
# shellcheck source=tests/smoke/windows.sh
source "$here/windows.sh"
use_own_home "$workdir"
# A copy of its own, so that a ranking file never lands next to the build.
cp "$program" "$workdir/pelizo"
"$workdir/pelizo" </dev/null &
pid=$!

fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

window="$(window_titled "$pid" 'Pelizo (n.Vasku)')" || { kill "$pid" 2>/dev/null; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window is the 505 x 516 client area under the menu bar; Command5 lies at 440, 8 (49 x 33)
# of the client area.
bar=$((HEIGHT - 516))
((WIDTH == 505 && bar > 0)) || fail "unexpected window size ${WIDTH}x${HEIGHT}"
xdotool mousemove --window "$window" $((440 + 24)) $((bar + 8 + 16)) click 1

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program was still running 10 s after 終了"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"
echo "PASS: 終了 ended the program with status 0"
