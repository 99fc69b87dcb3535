#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on screens of several sizes and
# scale factors, opens the records window (time button) and the help window (ヘルプ > 説明),
# and checks from the outside what the window manager sees: every window wholly on screen,
# the records and help windows beside the main window and off its five buttons where the
# screen has room, both transient for the main window, and no window offering to maximise.
# Usage: window_placement.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Screen size, scale factor, and whether the screen has room beside the main window.
configurations=("1280x1024 1 roomy" "1024x600 1.25 small" "1280x1024 2 small")

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    failures=0
    for configuration in "${configurations[@]}"; do
        read -r screen scale room <<<"$configuration"
        xvfb-run -a -s "-screen 0 ${screen}x24" "$here/window_placement.sh" "$program" \
            "$screen" "$scale" "$room" </dev/null || failures=$((failures + 1))
    done
    ((failures == 0))
    exit
fi

screen=$2 scale=$3 room=$4
export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
wm="" pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$wm" ]] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
check() {  # check <description> <command...>: passes when the command succeeds
    local description=$1
    shift
    if "$@"; then
        echo "PASS: $screen x $scale: $description"
    else
        echo "FAIL: $screen x $scale: $description"
        failures=$((failures + 1))
    fi
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
read -r screenWidth screenHeight < <(tr x ' ' <<<"$screen")

# The client area of a window in screen pixels: left top width height.
client_rect() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# The outer rectangle, frame included, from the frame extents the window manager publishes.
frame_rect() {
    local x y w h left right top bottom
    read -r x y w h < <(client_rect "$1")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | tr -d ',' |
        awk '{print $3, $4, $5, $6}')
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
inside_screen() {  # inside_screen left top width height
    (($1 >= 0 && $2 >= 0 && $1 + $3 <= screenWidth && $2 + $4 <= screenHeight))
}
overlap() {  # overlap <rect a> <rect b>: whether the two rectangles share a pixel
    (($1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4))
}
# Whether the window manager is told that window $1 belongs to window $2.
transient_for() {
    [[ "$(xprop -id "$1" WM_TRANSIENT_FOR | awk '{print $NF}')" == "$(printf '0x%x' "$2")" ]]
}
no_maximise() { ! offers_maximise "$1"; }
apart() { ! overlap "$@"; }
level() { (($1 == $2)) || { echo "  $1 is not $2"; false; }; }
positive() { (($1 > 0)); }
# The motif hints' functions word: bit 0x10 is maximise.
offers_maximise() {
    local functions
    functions="$(xprop -id "$1" _MOTIF_WM_HINTS | tr -d ',' | awk '{print $4}')"
    (((functions & 0x10) != 0))
}
window_named() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

cp "$program" "$work/pelizo"
QT_SCALE_FACTOR=$scale "$work/pelizo" </dev/null &
pid=$!
main="$(window_named '^Pelizo \(n\.Vasku\)$')"
for _ in $(seq 100); do
    xprop -id "$main" _NET_FRAME_EXTENTS | grep -q = && break
    sleep 0.1
done
sleep 0.5  # the first paint
read -r mx my mw mh < <(client_rect "$main")
read -r -a mainFrame < <(frame_rect "$main")
check "the main window lies inside the screen" inside_screen "${mainFrame[@]}"
check "the main window offers no maximise" no_maximise "$main"

# Logical pixels of the design in screen pixels at this scale factor.
px() { awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s }'; }
# The menu bar ends where the dark green of the area below it starts (the area may scroll).
import -window "$main" "$work/main.png"
bar="$(convert "$work/main.png" -crop "1x$mh+2+0" +repage txt:- |
    awk -F'[,:]' '/#008000/ && !found {print $2; found = 1}')"
check "the area below the menu bar was found" positive "${bar:-0}"
# The five buttons: the row of Command1 .. Command5, x = 8 to 489 and y = 8 to 41 of the area.
buttons=($((mx + $(px 8))) $((my + bar + $(px 8))) "$(px 481)" "$(px 33)")

# The records window from the time button (Command4 at 304, 8, 113 x 33).
xdotool mousemove $((mx + $(px 360))) $((my + bar + $(px 24))) click 1
records="$(window_named '^結果一覧$')"
# The help window: the first menu opened with the mouse, then to the last menu, ヘルプ, and
# its last item, 説明.
xdotool mousemove $((mx + $(px 20))) $((my + bar / 2)) click 1
sleep 0.3
xdotool key Left
sleep 0.2
xdotool key Up Return
help="$(window_named '^Pelizo$')"
sleep 0.5

for name in records help; do
    window=${!name}
    read -r -a frame < <(frame_rect "$window")
    check "the $name window lies inside the screen" inside_screen "${frame[@]}"
    check "the $name window is transient for the main window" transient_for "$window" "$main"
    check "the $name window offers no maximise" no_maximise "$window"
    if [[ "$room" == roomy ]]; then
        check "the $name window stays off the five buttons" apart "${frame[@]}" "${buttons[@]}"
        check "the $name window opens beside the main window" apart "${frame[@]}" "${mainFrame[@]}"
        check "the $name window's top is level with the main window's" \
            level "${frame[1]}" "${mainFrame[1]}"
    fi
done
((failures == 0))
