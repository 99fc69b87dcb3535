#!/usr/bin/env bash
# Starts the real program on a plain X server at several scale factors and checks on its
# screenshot that the 120 blocks meet edge to edge: no pixel of the green background shows
# inside the grid, while the margin beside it is green.
# Usage: grid_scale.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    exec xvfb-run -a -s "-noreset -screen 0 1600x1400x24" "$here/grid_scale.sh" "$program" \
        </dev/null
fi

export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$program" "$work/pelizo"
failures=0
# shellcheck source=tests/smoke/windows.sh
source "$here/windows.sh"
use_own_home "$work"

# Pixels of the crop w x h + x + y of the picture that are (not) the window's green.
count_green() { convert "$1" -crop "$2" +repage -fill black +opaque 'rgb(0,128,0)' \
    -fill white -opaque 'rgb(0,128,0)' -format '%[fx:round(mean*w*h)]' info:; }
count_other() { convert "$1" -crop "$2" +repage -fill white -opaque 'rgb(0,128,0)' \
    -fill black +opaque white -format '%[fx:round((1-mean)*w*h)]' info:; }

for scale in 1 1.25 1.5 2; do
    QT_SCALE_FACTOR=$scale "$work/pelizo" </dev/null &
    pid=$!
    smoke_context="scale $scale"
    window="$(window_titled "$pid" 'Pelizo (n.Vasku)')" || exit 1
    sleep 0.5  # let the first paint reach the screen
    import -window "$window" "$work/shot.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    height="$(identify -format '%h' "$work/shot.png")"
    # Device pixels: the client area of 505 x 516 sits below the menu bar.
    read -r left top width rows margin < <(awk -v s="$scale" -v h="$height" 'BEGIN {
        bar = h - 516 * s
        printf "%d %d %d %d %d\n", 16 * s + 2, bar + 60 * s + 2, 480 * s - 4, 450 * s - 4, 16 * s - 4 }')
    inside="$(count_green "$work/shot.png" "${width}x${rows}+${left}+${top}")"
    beside="$(count_other "$work/shot.png" "${margin}x${rows}+2+${top}")"
    if ((inside == 0 && beside == 0)); then
        echo "PASS: scale $scale: the grid is closed"
    else
        echo "FAIL: scale $scale: $inside green pixels inside the grid, $beside other pixels beside it"
        cp "$work/shot.png" "${TMPDIR:-/tmp}/pelizo-grid-$scale.png"
        failures=$((failures + 1))
    fi
done
((failures == 0))
