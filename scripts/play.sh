#!/usr/bin/env bash
# Builds the game (the program alone, not the tests and benchmarks) and starts it on this
# desktop. Without a display it builds and says how to start the game on a desktop.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" "$root/build" --target pelizo

# Whether a window can be shown: a Wayland or X display, or a platform chosen by hand. A local
# X display (":0") must have its socket; a remote one (ssh -X) is taken on trust.
have_display() {
    [[ -n "${QT_QPA_PLATFORM:-}" || -n "${WAYLAND_DISPLAY:-}" ]] && return 0
    [[ -n "${DISPLAY:-}" ]] || return 1
    [[ "$DISPLAY" =~ ^:([0-9]+) ]] || return 0
    [[ -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]]
}

if ! have_display; then
    reason="DISPLAY is not set"
    [[ -z "${DISPLAY:-}" ]] || reason="no X server answers at DISPLAY=$DISPLAY"
    echo "play.sh: the game is built, but there is no display here to show its window on" \
        "($reason); start it from a terminal on the desktop: scripts/play.sh" \
        "(or $root/build/app/pelizo)" >&2
    exit 1
fi
exec "$root/build/app/pelizo"
