#!/usr/bin/env bash
# Starts the real program under real window managers on small screens at several scale factors
# and checks from the outside, by the frame each window manager really draws (its
# _NET_FRAME_EXTENTS) and the work area it leaves (_NET_WORKAREA), that the main window took the
# largest factor that frame allows: the window, frame and all, lies inside the work area, shows
# its whole design without scrolling wherever a legible factor fits, and one step more would not
# have fitted. Each main window is photographed into $PELIZO_FRAME_SHOTS where that is set.
# Usage: frame_fit.sh <path to pelizo> [window manager...]   (openbox and fluxbox by default;
# icewm and xfwm4 are known too)
set -euo pipefail
program="$(realpath "$1")"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
managers=("$@")
((${#managers[@]})) || managers=(openbox fluxbox)
# Screen size and scale factor: the small desktops where the frame decides the factor.
configurations=("800x480 1" "800x480 1.25" "800x480 1.5" "800x480 2" "1024x600 1"
    "1024x600 1.25" "1024x600 1.5" "1024x600 2")

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    failures=0
    for manager in "${managers[@]}"; do
        for configuration in "${configurations[@]}"; do
            read -r screen scale <<<"$configuration"
            xvfb-run -a -s "-noreset -screen 0 ${screen}x24" "$here/frame_fit.sh" "$program" \
                "$manager" "$screen" "$scale" </dev/null || failures=$((failures + 1))
        done
    done
    ((failures == 0))
    exit
fi

manager=$1 screen=$2 scale=$3
smoke_context="$manager $screen x $scale"
export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
wm="" pid="" bus=""
finish() {
    local each
    # fluxbox may take its time over a TERM: a KILL after two seconds.
    for each in "$pid" "$wm" "$bus"; do
        [[ -n "$each" ]] || continue
        kill "$each" 2>/dev/null || continue
        for _ in $(seq 20); do kill -0 "$each" 2>/dev/null || break; sleep 0.1; done
        { kill -KILL "$each" && wait "$each"; } 2>/dev/null || true
    done
    rm -rf "$work"
}
trap 'finish || true' EXIT
# shellcheck source=tests/smoke/desktop.sh
source "$here/desktop.sh"

# Each window manager with its own settings in the scratch home, as on a first login.
export HOME="$work"
case "$manager" in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox)  # with its toolbar, but without a wallpaper (whose fault it tells in a window)
        mkdir -p "$work/.fluxbox"
        echo 'background: none' >"$work/.fluxbox/overlay"
        fluxbox >"$work/wm.log" 2>&1 &
        ;;
    icewm) icewm >"$work/wm.log" 2>&1 & ;;
    xfwm4)  # its settings come from xfconfd, which a session bus starts
        DBUS_SESSION_BUS_ADDRESS="$(dbus-daemon --session --fork --print-address=1 \
            --print-pid=3 3>"$work/bus.pid")"
        export DBUS_SESSION_BUS_ADDRESS
        bus="$(cat "$work/bus.pid")"
        xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 &
        ;;
    *) echo "FAIL: unknown window manager $manager" >&2; exit 1 ;;
esac
wm=$!
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { echo "FAIL: $smoke_context: $manager did not start" >&2; exit 1; }
    sleep 0.1
done
sleep 1  # its panels and their struts

read -r areaX areaY areaW areaH < <(xprop -root _NET_WORKAREA | tr -d ',' |
    awk '{print $3, $4, $5, $6}')
cp "$program" "$work/pelizo"
QT_SCALE_FACTOR=$scale "$work/pelizo" </dev/null &
pid=$!
main="$(framed_window "$pid" 'Pelizo (n.Vasku)')" || exit 1
sleep 1  # the first paint, and a second fit where the frame differs from the usual one
read -r x y w h < <(client_rect "$main")
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' |
    awk '{print $3, $4, $5, $6}')
bar="$(menu_bar_height "$main" "$work/main.png")"
[[ -n "${PELIZO_FRAME_SHOTS:-}" ]] && cp "$work/main.png" \
    "$PELIZO_FRAME_SHOTS/$manager-$screen-x$scale.png"

# Everything in logical pixels from here on, as the program counts: the step whose client
# width (505 at the design) matches the window, the smallest step whose 9-point texts keep an
# em of 9 pixels, and the room the work area leaves inside the frame.
read -r step legible roomW roomH barL verdict < <(awk -v s="$scale" -v w="$w" -v h="$h" \
    -v bar="$bar" -v aw="$areaW" -v ah="$areaH" -v l="$left" -v r="$right" -v t="$top" \
    -v b="$bottom" 'function px(v, k) { return int(v * k / 30 + 0.5) }
    BEGIN {
        best = 30; distance = 1e9
        for (k = 1; k <= 30; k++) {
            d = px(505, k) * s - w; if (d < 0) d = -d
            if (d < distance) { distance = d; best = k }
        }
        legible = int(22.5 / s - 1e-9); if (legible < 22.5 / s - 1e-9) legible++
        roomW = int(aw / s) - int(l / s + 0.999) - int(r / s + 0.999)
        roomH = int(ah / s) - int(t / s + 0.999) - int(b / s + 0.999)
        barL = bar / s
        scrolls = (h - bar) < px(516, best) * s - 2
        # The menu bar grows with its font: at the next step it is at least as high as now.
        # Two pixels of allowance for the rounding of the frame and the work area to logical
        # pixels.
        nx = best + 1
        nextFits = nx <= 30 && px(505, nx) + 2 <= roomW && px(516, nx) + barL + 2 <= roomH
        if (scrolls) {
            # Scrolling is right only where not even the smallest legible step fits. The menu
            # bar keeps the design here; at a step its margins do not shrink, so it is at
            # least as high as the bar of the design scaled.
            tooSmall = px(505, legible) > roomW || px(516, legible) + barL * legible / 30 > roomH
            verdict = tooSmall ? "scrolls" : "scrolls-where-a-step-fits"
        } else {
            verdict = nextFits ? "a-larger-step-fits" : "largest"
        }
        printf "%s %d %d %d %.1f %s\n", scrolls ? "30" : best, legible, roomW, roomH, barL, verdict
    }')
frameOk=$((x - left >= areaX && y - top >= areaY && x + w + right <= areaX + areaW &&
    y + h + bottom <= areaY + areaH))
echo "INFO: $smoke_context: frame $left $right $top $bottom, work area ${areaW}x$areaH," \
    "room ${roomW}x$roomH, step $step/30 (legible from $legible), menu bar $barL, $verdict"
case "$verdict" in
    largest | scrolls) ;;
    *) echo "FAIL: $smoke_context: $verdict"; exit 1 ;;
esac
if ((!frameOk)); then
    echo "FAIL: $smoke_context: the frame at $((x - left)), $((y - top))" \
        "$((w + left + right)) x $((h + top + bottom)) leaves the work area at $areaX, $areaY"
    exit 1
fi
echo "PASS: $smoke_context: the largest step the frame allows, inside the work area"
