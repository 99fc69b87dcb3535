#!/usr/bin/env bash
# On an X server: starts $PELIZO_SMOKE_PROGRAM and checks that the player's data folder $1 is
# made neither by starting the game nor by looking at the lists (the time button); then clears
# a game of 初級 with the mouse, enters the name "hana" in the records window and ends the
# program with 終了. The caller checks what the save made.
# The numbers are not read: the script presses every pair of blocks the pair rule allows until
# the game erases one, and so on; a stuck board is dealt anew with スタート.
# Usage: records-at-first-save.sh <data folder>
set -euo pipefail
data="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/smoke/windows.sh
source "$here/../smoke/windows.sh"
export QT_QPA_PLATFORM=xcb
"$PELIZO_SMOKE_PROGRAM" </dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
absent() { [[ ! -e "$data" ]] || fail "$data was made $1"; }

main="$(window_titled "$pid" 'Pelizo (n.Vasku)')"
eval "$(xdotool getwindowgeometry --shell "$main")"
bar=$((HEIGHT - 516))  # the menu bar above the 505 x 516 client area
# A click at x, y of the client area.
click() { xdotool mousemove --window "$main" "$1" $((bar + $2)) click 1; }

# The titles of the program's visible windows other than the main window, one a line (a
# tooltip among them has the program's name).
others() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ "$window" == "$main" ]] || window_title "$window"
  done
}

# Whether a window titled as one of the arguments is open. grep reads to the end: one that
# stopped at the first match could end others early, which pipefail counts as a failure.
open_window() {
  local title patterns=()
  for title in "$@"; do patterns+=(-e "$title"); done
  others | grep -x "${patterns[@]}" >/dev/null
}

# Waits until no visible window titled $1 is left.
gone() {
  for _ in $(seq 50); do
    open_window "$1" || return 0
    sleep 0.1
  done
  fail "the window \"$1\" stayed open"
}

sleep 0.5
absent "when the game started"
click 360 24  # the time button, Command4
records="$(window_titled "$pid" 結果一覧)"
absent "when the lists were shown"
xdotool mousemove --window "$records" 240 396 click 1  # 戻る, Command1 at 216, 384, 49 x 25
gone 結果一覧
absent "when the lists were closed"

# Which of the 28 places of 初級 (4 columns of 7 rows, row 0 at the bottom) hold a block: one
# character a place, column by column from the bottom, 1 for a block, 0 for the green below.
# The picture of the board is sampled once in the middle of each place.
board() {
  import -window "$main" png:- |
    convert png:- -crop "240x210+16+$((bar + 325))" +repage -sample '4x7!' txt:- |
    awk -F'[,: ]+' 'NR > 1 {seen[$1, 6 - $2] = ($0 ~ /#008000/) ? 0 : 1}
      END {for (c = 0; c < 4; c++) for (r = 0; r < 7; r++) printf "%d", seen[c, r]}'
}

# The middle of place c, r in the client area.
place_x() { echo $((46 + 60 * $1)); }
place_y() { echo $((495 - 30 * $1)); }

# Every pair of places in one column, in one row or diagonally next to each other, as
# "c1 r1 c2 r2".
pairs=()
for a in $(seq 0 27); do
  for b in $(seq $((a + 1)) 27); do
    c1=$((a / 7)) r1=$((a % 7)) c2=$((b / 7)) r2=$((b % 7))
    dc=$((c1 - c2)) dr=$((r1 - r2))
    ((c1 == c2 || r1 == r2 || (dc * dc == 1 && dr * dr == 1))) && pairs+=("$c1 $r1 $c2 $r2")
  done
done

# Presses the pairs of blocks there are, with two clicks each, until one pair is erased or a
# message box opens; only places that hold a block are pressed, so that each pair of clicks
# is one pair of presses for the game.
press_pairs() {
  local shown pair c1 r1 c2 r2
  shown="$(board)"
  for pair in "${pairs[@]}"; do
    read -r c1 r1 c2 r2 <<<"$pair"
    [[ "${shown:c1 * 7 + r1:1}${shown:c2 * 7 + r2:1}" == 11 ]] || continue
    click "$(place_x "$c1")" "$(place_y "$r1")"
    click "$(place_x "$c2")" "$(place_y "$r2")"
    if open_window ダメ いい || [[ "$(board)" != "$shown" ]]; then return 0; fi
  done
}

# Answers the message box titled $1 with its OK button, which has the focus. The space bar
# presses a button as it goes up, after the last key event is sent to the box, which Return
# would have closed before its key went up.
answer() { xdotool key --window "$(window_titled "$pid" "$1")" space; }

# The records window of the cleared game: the name, then 戻る saves it.
save_name() {
  answer いい  # おめでとう
  records="$(window_titled "$pid" 結果一覧)"
  sleep 0.3
  xdotool type --window "$records" hana
  xdotool mousemove --window "$records" 240 396 click 1
  gone 結果一覧
}

click 60 24  # スタート, Command1: a game of 初級, 和, １桁
# A game takes about a minute on an idle machine and three under a whole test run.
deadline=$((SECONDS + 480))
while ((SECONDS < deadline)); do
  press_pairs
  case "$(others)" in
    *ダメ*)  # stuck: OK, and a new board
      answer ダメ
      gone ダメ
      click 60 24
      ;;
    *いい*)
      save_name
      click 464 24  # 終了, Command5
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || exit 0
        sleep 0.1
      done
      fail "the program did not end with 終了"
      ;;
  esac
done
fail "no game cleared within 480 s"
