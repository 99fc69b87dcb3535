#!/usr/bin/env bash
# Starts the real program on a small screen whose "window manager" is this script: the root
# window says that frame extents are supported, and the script sets the main window's
# _NET_FRAME_EXTENTS by hand once the window is up. Frames out of reason (100000 on every
# side, 0xFFFFFFFF on every side, a title bar of half the screen) leave the window as it was,
# inside the screen; the first reasonable frame moves and fits it once more, flush with the
# top left; a frame after that changes nothing.
# Usage: frame_nonsense.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
screen=800x480 scale=1.5

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    exec xvfb-run -a -s "-noreset -screen 0 ${screen}x24" "$here/frame_nonsense.sh" "$program" \
        </dev/null
fi

smoke_context="$screen x $scale"
export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=tests/smoke/desktop.sh
source "$here/desktop.sh"
failures=0
check() {  # check <description> <command...>: passes when the command succeeds
    local description=$1
    shift
    if "$@"; then
        echo "PASS: $smoke_context: $description"
    else
        echo "FAIL: $smoke_context: $description"
        failures=$((failures + 1))
    fi
}

xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_FRAME_EXTENTS
cp "$program" "$work/pelizo"
QT_SCALE_FACTOR=$scale "$work/pelizo" </dev/null &
pid=$!
main="$(window_titled "$pid" 'Pelizo (n.Vasku)')" || exit 1
sleep 0.5
tell() {  # tell left right top bottom: the frame extents, in device pixels
    xprop -id "$main" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS "$1,$2,$3,$4"
    sleep 0.5  # the program's answer to the notice
}
geometry() { client_rect "$main"; }
same() { [[ "$1" == "$2" ]] || { echo "  $1 became $2"; false; }; }
inside() {  # inside left top width height
    read -r -a rect <<<"$1"
    ((rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= 800 && rect[1] + rect[3] <= 480)) ||
        { echo "  $1 leaves the screen"; false; }
}

first="$(geometry)"
check "the first fit lies inside the screen" inside "$first"
for nonsense in "100000 100000 100000 100000" "4294967295 4294967295 4294967295 4294967295" \
    "0 0 240 0"; do
    # shellcheck disable=SC2086  # four numbers
    tell $nonsense
    check "a frame of $nonsense leaves the window as it was" same "$first" "$(geometry)"
done
tell 2 2 30 2
refitted="$(geometry)"
read -r x y w h <<<"$refitted"
# Within a pixel: the frame, told in device pixels, is rounded to whole logical ones.
flush() { (($1 <= 3 && $2 >= 28 && $2 <= 32)) || { echo "  the window starts at $1, $2"; false; }; }
check "a reasonable frame fits the window again, flush with the top left" flush "$x" "$y"
check "the window fitted again lies inside the screen" inside "$((x - 2)) $((y - 30)) $((w + 4)) $((h + 32))"
check "the window fitted again is larger than with the usual frame" \
    test "$w" -gt "$(awk '{print $3}' <<<"$first")"
tell 9 9 54 9
check "a frame after that changes nothing" same "$refitted" "$(geometry)"
check "the program still runs" kill -0 "$pid"
((failures == 0))
