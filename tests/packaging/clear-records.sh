#!/usr/bin/env bash
# On an X server: starts $PELIZO_SMOKE_PROGRAM, opens the records window with the time button
# and empties the list with 初期化, confirmed with OK; then ends the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/smoke/windows.sh
source "$here/../smoke/windows.sh"
export QT_QPA_PLATFORM=xcb
"$PELIZO_SMOKE_PROGRAM" </dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
main="$(window_titled "$pid" 'Pelizo (n.Vasku)')"
# The time button (Command4 at 304, 8, 113 x 33 below the menu bar), then 初期化 (Command2 at
# 216, 8, 49 x 25 of the records window).
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 360 $((HEIGHT - 516 + 24)) click 1
records="$(window_titled "$pid" 結果一覧)"
xdotool mousemove --window "$records" 240 20 click 1
box="$(window_titled "$pid" 確認)"
sleep 0.3
# キャンセル has the focus; OK is the button to its left.
xdotool key --window "$box" Left space
for _ in $(seq 50); do
    [[ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | while read -r w; do
        [[ "$(window_title "$w")" == 結果一覧 ]] && echo "$w"; done)" ]] && exit 0
    sleep 0.1
done
echo "FAIL: the records window stayed open after 初期化" >&2
exit 1
