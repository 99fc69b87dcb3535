#!/usr/bin/env bash
# Starts the real program on a plain X server beside message buses that behave in different
# ways: a session bus (on a path or an abstract socket) or an accessibility bus that takes the
# connection and never answers must not hold the window back, and the program says once that a
# screen reader cannot follow; beside a real session bus nothing changes: no such line, and the
# program is on that bus.
# Usage: message_bus.sh <path to pelizo> <path to pelizo_silent_bus>
set -euo pipefail
program="$(realpath "$1")"
silent_bus="$(realpath "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -z "${PELIZO_SMOKE_INNER:-}" ]]; then
    export PELIZO_SMOKE_INNER=1
    exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$here/message_bus.sh" "$program" \
        "$silent_bus" </dev/null
fi

export QT_QPA_PLATFORM=xcb
work="$(mktemp -d)"
pids=()
stop_all() {
    local each
    for each in "${pids[@]}"; do kill "$each" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_all EXIT
cp "$program" "$work/pelizo"
# shellcheck source=tests/smoke/windows.sh
source "$here/windows.sh"
use_own_home "$work"
failures=0

# Starts a bus; its address goes to `address`.
start_bus() {  # name command...
    "${@:2}" >"$work/$1.address" 2>"$work/$1.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [[ -s "$work/$1.address" ]] && break
        sleep 0.1
    done
    address="$(head -n 1 "$work/$1.address")"
    [[ -n "$address" ]] || { echo "FAIL: the $1 bus did not start: $(cat "$work/$1.log")" >&2; exit 1; }
}
start_bus silent "$silent_bus" "$work/silent-bus"
silent_path=$address
start_bus silent_abstract "$silent_bus" "@pelizo-silent-bus-$$"
silent_abstract=$address
start_bus real dbus-daemon --session --nofork --print-address=1
real=$address

# Whether process $1 holds a connection to the session bus at $2.
on_bus() {
    local name
    for name in $(DBUS_SESSION_BUS_ADDRESS=$2 dbus-send --session --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames |
            sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
        DBUS_SESSION_BUS_ADDRESS=$2 dbus-send --session --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
            grep -q "uint32 $1\$" && return 0
    done
    return 1
}

# case name, the screen reader line expected (yes/no), then the environment of the program.
run_case() {
    local name=$1 warned=$2 pid said
    shift 2
    smoke_context="$name"
    env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u XDG_RUNTIME_DIR "$@" \
        "$work/pelizo" </dev/null 2>"$work/stderr" &
    pid=$!
    pids+=("$pid")
    # A window that does not appear ends the test at once: the next cases would wait as long.
    if ! window_titled "$pid" 'Pelizo (n.Vasku)' >/dev/null; then
        sed 's/^/    pelizo: /' "$work/stderr" >&2
        exit 1
    else
        said="$(grep -c 'screen reader' "$work/stderr" || true)"
        if [[ "$warned" == yes && "$said" != 1 ]]; then
            echo "FAIL: $name: the window appeared, but not one line about the screen reader:"
            sed 's/^/    pelizo: /' "$work/stderr"
            failures=$((failures + 1))
        elif [[ "$warned" == no && "$said" != 0 ]]; then
            echo "FAIL: $name: a line about the screen reader although the bus answers"
            failures=$((failures + 1))
        else
            echo "PASS: $name: the window appeared"
        fi
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

run_case "silent session bus on a path" yes DBUS_SESSION_BUS_ADDRESS="$silent_path"
run_case "silent session bus on an abstract socket, accessibility forced on" yes \
    DBUS_SESSION_BUS_ADDRESS="$silent_abstract" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# No address: the D-Bus library goes to the user's own socket in the runtime folder.
mkdir -m 700 "$work/runtime"
ln "$work/silent-bus" "$work/runtime/bus" 2>/dev/null ||
    { "$silent_bus" "$work/runtime/bus" >/dev/null & pids+=($!); sleep 0.5; }
run_case "silent bus in the runtime folder" yes XDG_RUNTIME_DIR="$work/runtime"
run_case "silent accessibility bus beside a real session bus" yes \
    DBUS_SESSION_BUS_ADDRESS="$real" AT_SPI_BUS_ADDRESS="$silent_path" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
run_case "real session bus" no DBUS_SESSION_BUS_ADDRESS="$real"

# Beside the real bus the toolkit still connects to it: the bus was not left out.
env -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="$real" "$work/pelizo" </dev/null 2>/dev/null &
pid=$!
pids+=("$pid")
smoke_context="real session bus"
window_titled "$pid" 'Pelizo (n.Vasku)' >/dev/null || exit 1
if on_bus "$pid" "$real"; then
    echo "PASS: real session bus: the program is on it"
else
    echo "FAIL: real session bus: the program is not on it"
    failures=$((failures + 1))
fi
((failures == 0))
