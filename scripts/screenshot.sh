#!/usr/bin/env bash
# Takes the screenshots of the documentation under Xvfb and saves them in docs/screenshots/.
# Usage: scripts/screenshot.sh [build-dir]   (default build/; builds what it needs there)
#
# main.png: the main window with a fixed first board (中級), three pairs erased, the hinted pair
# ringed and underlined and a first block chosen; main-200.png the same at scale factor 2,
# main-dark.png under a dark theme. records.png, records-dark.png: the records window after a
# cleared game, in the light and the dark theme; help.png the help window. To add a picture,
# drive the scene with click_client and the mouse (xdotool), then call shot with the window and
# a file name.
# desktop-<screen>-<scale in %>.png: the same scene on small screens under a window manager
# (openbox), the design shrunk to fit where it must, with the records and help windows opened
# beside it: 1024 x 600 at 125 %, 1280 x 720 at 150 %, 1366 x 768 at 100 %, 800 x 480 at 150 %
# and 1280 x 1024 at 200 %; desktop-<screen>-<scale in %>-records.png: the records window of a
# cleared game there, a name being typed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
out="$root/docs/screenshots"

if [[ -z "${PELIZO_SCREENSHOT_INNER:-}" ]]; then
    "$root/scripts/install-deps.sh" game test
    if [[ ! -f "$build/CMakeCache.txt" ]]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
    fi
    cmake --build "$build" -j "$(nproc)" --target pelizo_screenshot_scene >/dev/null
    export PELIZO_SCREENSHOT_INNER=1
    # Screen and scale factor of each desktop picture.
    for desktop in "1024x600 1.25" "1280x720 1.5" "1366x768 1" "800x480 1.5" "1280x1024 2"; do
        read -r screen scale <<<"$desktop"
        xvfb-run -a -s "-noreset -screen 0 ${screen}x24" "${BASH_SOURCE[0]}" "$build" "$screen" \
            "$scale" </dev/null
    done
    # The marks of the blocks at scale factor 2, on a screen that holds the whole window.
    PELIZO_SCREENSHOT_ZOOM=1 xvfb-run -a -s "-noreset -screen 0 1200x1300x24" "${BASH_SOURCE[0]}" \
        "$build" </dev/null
    exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "${BASH_SOURCE[0]}" "$build" </dev/null
fi

export QT_QPA_PLATFORM=xcb
mkdir -p "$out"
work="$(mktemp -d)"
scene_pid=""
cleanup() {
    [[ -n "$scene_pid" ]] && kill "$scene_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tests/smoke/windows.sh
source "$root/tests/smoke/windows.sh"

# A click at x, y of the main window's client area (below the menu bar).
click_client() {
    local window=$1 x=$2 y=$3
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$x" $((HEIGHT - 516 + y)) click 1
}

# Saves the window as it is on screen (no window manager: no frame).
shot() {
    import -window "$1" "$out/$2"
    echo "saved docs/screenshots/$2"
}

# Starts the main window's scene, at the scale factor `scale` and in the theme `theme` where they
# are set; the argument "records" opens the records window of a cleared game over it.
start_scene() {
    rm -f "$work/scene"
    mkfifo "$work/scene"
    QT_SCALE_FACTOR=${scale:-1} PELIZO_SCENE_THEME=${theme:-} \
        "$build/tests/smoke/pelizo_screenshot_scene" "$@" >"$work/scene" &
    scene_pid=$!
    exec 3<"$work/scene"
    read -r -t 30 line <&3 && [[ "$line" == ready ]] || { echo "the scene did not start" >&2; exit 1; }
}

# Ends the main window's scene, whatever its scale.
stop_scene() {
    kill "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
    scene_pid=""
    exec 3<&-
    rm -f "$work/scene"
}

# ---- The whole screen of a small desktop, the records and help windows opened (desktop-*.png) ----
if [[ -n "${2:-}" ]]; then
    screen=$2 scale=$3
    # shellcheck source=tests/smoke/desktop.sh
    source "$root/tests/smoke/desktop.sh"
    start_openbox "$work/openbox.log"
    trap 'cleanup; kill "$desktop_wm" 2>/dev/null || true' EXIT
    start_scene
    main="$(framed_window "$scene_pid" 'Pelizo (n.Vasku)')"
    design_fit "$main"
    bar="$(menu_bar_height "$main" "$work/main.png")"
    open_records "$main" "$bar"
    framed_window "$scene_pid" 結果一覧 >/dev/null
    open_help "$main" "$bar"
    framed_window "$scene_pid" Pelizo >/dev/null
    sleep 0.5  # the first paint
    picture="desktop-$screen-$(awk -v s="$scale" 'BEGIN { printf "%d", s * 100 }')"
    import -window root "$out/$picture.png"
    echo "saved docs/screenshots/$picture.png"
    # The scene again, with the records window of a cleared game and its name entry.
    stop_scene
    start_scene records
    framed_window "$scene_pid" 結果一覧 >/dev/null
    sleep 0.5  # the first paint
    import -window root "$out/$picture-records.png"
    echo "saved docs/screenshots/$picture-records.png"
    exit 0
fi

# ---- The chosen block and the hinted pair at scale factor 2 (main-200.png) ----
if [[ -n "${PELIZO_SCREENSHOT_ZOOM:-}" ]]; then
    scale=2
    start_scene
    shot "$(window_titled "$scene_pid" 'Pelizo (n.Vasku)')" main-200.png
    stop_scene
    exit 0
fi

start_scene
main="$(window_titled "$scene_pid" 'Pelizo (n.Vasku)')"
shot "$main" main.png

# 終了 (Command5 at 440, 8, 49 x 33) ends the scene as it ends the program.
click_client "$main" 464 24
wait "$scene_pid"
scene_pid=""
exec 3<&-
rm -f "$work/scene"

# ---- The same scene under a dark theme (main-dark.png) ----
theme=dark
start_scene
shot "$(window_titled "$scene_pid" 'Pelizo (n.Vasku)')" main-dark.png
stop_scene
theme=""

# ---- The records window after a cleared game (records.png) and the help window (help.png) ----
# Each alone on screen from tests/ui/recordsscene.cpp, which runs until it is stopped.
cmake --build "$build" -j "$(nproc)" --target pelizo_records_scene >/dev/null
for picture in records help records-dark; do
    mkfifo "$work/$picture"
    theme=""
    [[ "$picture" == *-dark ]] && theme=dark
    PELIZO_SCENE_THEME=$theme "$build/tests/ui/pelizo_records_scene" "${picture%-dark}" \
        >"$work/$picture" &
    scene_pid=$!
    exec 4<"$work/$picture"
    read -r -t 30 line <&4 && [[ "$line" == ready ]] || { echo "the $picture scene did not start" >&2; exit 1; }
    if [[ "$picture" == records* ]]; then caption=結果一覧; else caption=Pelizo; fi
    shot "$(window_titled "$scene_pid" "$caption")" "$picture.png"
    kill "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
    scene_pid=""
    exec 4<&-
done
