#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on screens of several sizes and
# scale factors, opens the records window (time button) and the help window (ヘルプ > 説明),
# and checks from the outside what the window manager sees: every window wholly on screen, the
# main window showing its whole design at once (shrunk by one factor on a small screen), the
# records and help windows beside the main window and off its five buttons and menu bar where
# the screen has room, both dialogs transient for the main window that stay above it and follow
# it to another desktop, no window offering to maximise, and the help window, hidden with Esc,
# shown again beside the main window after that moved.
# Usage: window_placement.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Screen size, scale factor, and the room beside the main window: for both owned windows, one
# at a time, or none.
configurations=("1280x1024 1 both" "1366x768 1 both" "1280x1024 1.5 one" "1024x600 1.25 one"
    "1280x720 1.5 one" "800x480 1.5 one" "1280x1024 2 none")

# The exit status of one screen's run where a window did not appear.
no_window=3

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    failures=0
    for configuration in "${configurations[@]}"; do
        read -r screen scale room <<<"$configuration"
        status=0
        xvfb-run -a -s "-noreset -screen 0 ${screen}x24" "$here/window_placement.sh" "$program" \
            "$screen" "$scale" "$room" </dev/null || status=$?
        # A window that did not appear would not on the other screens either: each would only
        # wait as long again.
        ((status != no_window)) || exit 1
        ((status == 0)) || failures=$((failures + 1))
    done
    ((failures == 0))
    exit
fi

screen=$2 scale=$3 room=$4
smoke_context="$screen x $scale"
export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
wm="" pid=""
# Whatever the trap's own commands return, the script's exit status stays.
trap 'status=$?; [[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true
      [[ -z "$wm" ]] || kill "$wm" 2>/dev/null || true; rm -rf "$work"; exit "$status"' EXIT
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

# shellcheck source=tests/smoke/desktop.sh
source "$here/desktop.sh"
use_own_home "$work"
start_openbox "$work/openbox.log"
wm=$desktop_wm
read -r screenWidth screenHeight < <(tr x ' ' <<<"$screen")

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
# The motif hints' functions word: bit 0x10 is maximise.
offers_maximise() {
    local functions
    functions="$(xprop -id "$1" _MOTIF_WM_HINTS | tr -d ',' | awk '{print $4}')"
    (((functions & 0x10) != 0))
}
no_maximise() { ! offers_maximise "$1"; }
dialog_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; }
# Whether window $1 lies above window $2 in the window manager's stacking order.
above() {
    local order
    order="$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d '#' -f 2)"
    local position=0 first=-1 second=-1 each
    for each in $order; do
        (($((each)) == $1)) && first=$position
        (($((each)) == $2)) && second=$position
        position=$((position + 1))
    done
    ((first > second && second >= 0))
}
apart() { ! overlap "$@"; }
level() { (($1 == $2)) || { echo "  $1 is not $2"; false; }; }
# Within a pixel or two: the frame, told in device pixels, is rounded up to whole logical ones.
at_origin() { (($1 <= 2 && $2 <= 2)) || { echo "  the frame starts at $1, $2"; false; }; }
hidden() { ! xwininfo -id "$1" | grep -q IsViewable; }
near() { (($1 - $2 <= 2 && $2 - $1 <= 2)) || { echo "  $1 is not near $2"; false; }; }
positive() { (($1 > 0)); }
on_desktop() { [[ "$(xprop -id "$1" _NET_WM_DESKTOP | awk '{print $NF}')" == "$2" ]]; }

cp "$program" "$work/pelizo"
QT_SCALE_FACTOR=$scale "$work/pelizo" </dev/null 2>"$work/stderr" &
pid=$!
if ! main="$(framed_window "$pid" 'Pelizo (n.Vasku)')"; then
    # What the program said tells why it did not start.
    sed 's/^/    pelizo: /' "$work/stderr" >&2
    exit "$no_window"
fi
sleep 0.5  # the first paint
read -r mx my _ _ < <(client_rect "$main")
read -r -a mainFrame < <(frame_rect "$main")
check "the main window lies inside the screen" inside_screen "${mainFrame[@]}"
check "the main window offers no maximise" no_maximise "$main"

bar="$(menu_bar_height "$main" "$work/main.png")"
check "the area below the menu bar was found" positive "${bar:-0}"
design_fit "$main"
echo "INFO: $screen x $scale: the design at $(awk -v f="$fit" 'BEGIN { printf "%.2f", f * 30 }') / 30"
read -r _ _ mw mh < <(client_rect "$main")
# No scroll bar: below the menu bar the whole client area of 505 x 516, shrunk by the factor.
check "the main window shows its whole design at once" near $((mh - bar)) "$(px 516)"
if [[ "$room" == one ]]; then
    # Flush with the screen's top left, by the frame the window manager told, which leaves the
    # most room beside it: shrunk to fit, or at the design where the middle would leave none.
    check "the main window's frame starts at the top left of the screen" \
        at_origin "${mainFrame[@]}"
fi
# The five buttons: the row of Command1 .. Command5, x = 8 to 489 and y = 8 to 41 of the area.
buttons=($((mx + $(px 8))) $((my + bar + $(px 8))) "$(px 481)" "$(px 33)")
menus=("$mx" "$my" "$mw" "$bar")

open_records "$main" "$bar"
records="$(framed_window "$pid" 結果一覧)" || exit "$no_window"
open_help "$main" "$bar"
help="$(framed_window "$pid" Pelizo)" || exit "$no_window"
sleep 0.5  # the first paint

# A click on the main window (its green margin below the buttons) raises it, but not above
# the windows it owns.
xdotool mousemove $((mx + 4)) $((my + bar + $(px 50))) click 1
sleep 0.5

for name in records help; do
    window=${!name}
    read -r -a frame < <(frame_rect "$window")
    check "the $name window lies inside the screen" inside_screen "${frame[@]}"
    check "the $name window is transient for the main window" transient_for "$window" "$main"
    check "the $name window offers no maximise" no_maximise "$window"
    check "the $name window is a dialog" dialog_type "$window"
    check "the $name window stays above the main window" above "$window" "$main"
    if [[ "$room" != none ]]; then
        check "the $name window stays off the five buttons" apart "${frame[@]}" "${buttons[@]}"
        check "the $name window stays off the menu bar" apart "${frame[@]}" "${menus[@]}"
        check "the $name window opens beside the main window" apart "${frame[@]}" "${mainFrame[@]}"
        check "the $name window's top is level with the main window's" \
            level "${frame[1]}" "${mainFrame[1]}"
    fi
done
# The help window hidden with Esc, the main window moved, and the help window shown again from
# the menu opens beside the main window where it is now.
if [[ "$room" != none ]]; then
    read -r hx hy _ _ < <(client_rect "$help")
    xdotool mousemove $((hx + 4)) $((hy + 4)) click 1
    sleep 0.3
    xdotool key Escape
    sleep 0.5
    check "Esc hides the help window" hidden "$help"
    xdotool windowmove "$main" "$(px 30)" "$(px 40)"
    sleep 0.5
    read -r mx my _ _ < <(client_rect "$main")
    read -r -a mainFrame < <(frame_rect "$main")
    open_help "$main" "$bar"
    help="$(framed_window "$pid" Pelizo)" || exit "$no_window"
    sleep 0.5
    read -r -a frame < <(frame_rect "$help")
    check "the help window shown again lies inside the screen" inside_screen "${frame[@]}"
    check "the help window shown again is beside the moved main window" \
        apart "${frame[@]}" "${mainFrame[@]}"
    # Within a pixel or two: the move puts the main window on device pixels that are not whole
    # logical ones at 1.25 or 1.5.
    check "the help window shown again is level with the moved main window" \
        near "${frame[1]}" "${mainFrame[1]}"
fi
# The main window sent to the second desktop takes the windows it owns along.
xdotool set_desktop_for_window "$main" 1
sleep 0.5
for name in records help; do
    check "the $name window goes with the main window to another desktop" on_desktop "${!name}" 1
done
if [[ "$room" == both ]]; then
    read -r -a recordsFrame < <(frame_rect "$records")
    read -r -a helpFrame < <(frame_rect "$help")
    check "the help window leaves the records window free" apart "${helpFrame[@]}" \
        "${recordsFrame[@]}"
fi

((failures == 0))
