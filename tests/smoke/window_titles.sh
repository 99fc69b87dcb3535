#!/usr/bin/env bash
# Starts the real program under each locale a desktop or a login shell may give it, opens the
# records window (time button) and the confirmation of 初期化, and checks both title properties
# a window manager may read: _NET_WM_NAME (UTF-8) and the older WM_NAME, whose encoding the
# X library takes from the locale.
# Usage: window_titles.sh <path to pelizo>
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# "unset": no LANG at all, as a login shell through su - or ssh, or a container gives.
locales=(unset C POSIX C.UTF-8 en_US.UTF-8 ja_JP.UTF-8 ja_JP.eucJP)

# Every X server of the tests runs with -noreset: without it the server resets each time its last
# client leaves, and a program started during the reset cannot connect ("could not connect to
# display"), which a loaded machine makes likely between two programs of one test.
if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$here/window_titles.sh" "$program" \
        </dev/null
fi

export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$program" "$work/pelizo"
# shellcheck source=tests/smoke/windows.sh
source "$here/windows.sh"
use_own_home "$work"
failures=0

# One title property as UTF-8 text: xprop turns COMPOUND_TEXT and UTF8_STRING into the text of
# its own locale, and shows raw bytes in a STRING (Latin-1) as the Latin-1 letters they stand for.
title_property() {  # window property
    LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 = \"\\(.*\\)\"\$/\\1/p"
}

check_titles() {  # locale window title
    local property seen
    for property in _NET_WM_NAME WM_NAME; do
        seen="$(title_property "$2" "$property")"
        if [[ "$seen" == "$3" ]]; then
            echo "PASS: $1: $property of \"$3\""
        else
            echo "FAIL: $1: $property is \"$seen\", expected \"$3\""
            failures=$((failures + 1))
        fi
    done
}

# locale -a spells UTF-8 as "utf8" and may differ in case.
available="$(locale -a)"
installed() {
    [[ "$1" == unset || "$1" == C || "$1" == POSIX ]] || grep -qix "${1/UTF-8/utf8}" <<<"$available"
}

for name in "${locales[@]}"; do
    if ! installed "$name"; then
        echo "FAIL: $name: the locale is not installed (Debian package locales-all)"
        failures=$((failures + 1))
        continue
    fi
    smoke_context="$name"
    settings=(-u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES)
    [[ "$name" == unset ]] || settings+=("LANG=$name")
    env "${settings[@]}" "$work/pelizo" </dev/null 2>"$work/stderr" &
    pid=$!
    if ! main="$(window_titled "$pid" 'Pelizo (n.Vasku)')"; then
        # What the program said tells why it did not start. A window that does not appear ends
        # the test: the other locales would each wait as long for it.
        sed 's/^/    pelizo: /' "$work/stderr" >&2
        exit 1
    fi
    check_titles "$name" "$main" 'Pelizo (n.Vasku)'
    # The time button (Command4 at 304, 8, 113 x 33 of the area below the menu bar) opens the
    # records window; its 初期化 (Command2 at 216, 8, 49 x 25) asks 確認.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove --window "$main" 360 $((HEIGHT - 516 + 24)) click 1
    records="$(window_titled "$pid" 結果一覧)" || exit 1
    check_titles "$name" "$records" 結果一覧
    xdotool mousemove --window "$records" 240 20 click 1
    question="$(window_titled "$pid" 確認)" || exit 1
    check_titles "$name" "$question" 確認
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
((failures == 0))
