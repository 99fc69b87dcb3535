# shellcheck shell=bash
# shellcheck disable=SC2034  # desktop_wm is for the scripts that source this file
# Helpers for scripts that drive the real program on an X server under a window manager;
# sourced by tests/smoke/window_placement.sh and scripts/screenshot.sh. Sizes are in screen
# pixels; `scale` (the QT_SCALE_FACTOR of the program) must be set by the caller.

# shellcheck source=tests/smoke/windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# Starts openbox and waits until it manages the screen; its process id goes to desktop_wm.
# A machine busy with builds may keep it waiting for a while.
start_openbox() {
    openbox --sm-disable >"$1" 2>&1 &
    desktop_wm=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && return 0
        kill -0 "$desktop_wm" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: ${smoke_context:+$smoke_context: }openbox did not start: $(tail -n 1 "$1")" >&2
    return 1
}

# The visible window of process $1 titled $2, once the window manager framed it.
framed_window() {
    local window
    window="$(window_titled "$1" "$2")" || return 1
    for _ in $(seq 100); do
        xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
        sleep 0.1
    done
    echo "$window"
}

# The client area of a window: left top width height.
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

# Logical pixels of the design in screen pixels at the scale factor, and at the factor `fit`
# by which the program shrank its design to fit a small screen (1 where it did not).
# shellcheck disable=SC2154  # scale is the caller's
px() { awk -v s="$scale" -v f="${fit:-1}" -v v="$1" 'BEGIN { printf "%d", v * s * f }'; }

# Sets `fit` from the main window $1: its client area is 505 logical pixels wide in the design.
design_fit() {
    local x y w h
    read -r x y w h < <(client_rect "$1")
    fit="$(awk -v s="$scale" -v w="$w" 'BEGIN { printf "%.4f", w / (505 * s) }')"
}

# The height of the main window's menu bar: the dark green of the area below it starts there
# (the area may scroll, so its height tells nothing). Needs a scratch file name.
menu_bar_height() {
    local main=$1 picture=$2 height
    import -window "$main" "$picture"
    height="$(identify -format '%h' "$picture")"
    convert "$picture" -crop "1x$height+2+0" +repage txt:- |
        awk -F'[,:]' '/#008000/ && !found {print $2; found = 1}'
}

# Opens the records window with the time button (Command4 at 304, 8, 113 x 33 of the area).
open_records() {
    local main=$1 bar=$2 x y w h
    read -r x y w h < <(client_rect "$main")
    xdotool mousemove $((x + $(px 360))) $((y + bar + $(px 24))) click 1
}

# Opens the help window: the first menu with the mouse, then with the keys the last menu
# (ヘルプ) and its last item (説明).
open_help() {
    local main=$1 bar=$2 x y w h
    read -r x y w h < <(client_rect "$main")
    xdotool mousemove $((x + $(px 20))) $((y + bar / 2)) click 1
    sleep 0.3
    xdotool key Left
    sleep 0.2
    xdotool key Up Return
}
