# shellcheck shell=bash
# Finds the program's windows on an X server by what does not depend on the locale: the
# process id (_NET_WM_PID) and the UTF-8 title (_NET_WM_NAME). Sourced by the smoke tests and
# scripts/screenshot.sh. `smoke_context`, where the caller sets it, starts each failure line.

# The title of a window as UTF-8 text, whatever locale the caller runs in.
window_title() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# The visible window of process $1 titled exactly $2. Waits up to 10 s; when the window does
# not appear, or the process ends first, says so in one line on standard error and fails.
window_titled() {
    local pid=$1 title=$2 window
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "FAIL: ${smoke_context:+$smoke_context: }the program ended before the window" \
                "\"$title\" appeared" >&2
            return 1
        fi
        for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            [[ "$(window_title "$window")" == "$title" ]] && { echo "$window"; return 0; }
        done
        sleep 0.1
    done
    echo "FAIL: ${smoke_context:+$smoke_context: }no window \"$title\" appeared within 10 s" >&2
    return 1
}

# Gives the test a home of its own below folder $1: what the window manager and the toolkit
# write there (openbox's log, font caches) stays out of the real one, and no setting of the
# real one (an openbox configuration, say) changes what the test sees.
use_own_home() {
    export HOME="$1/home"
    export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config"
    export XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME"
}
