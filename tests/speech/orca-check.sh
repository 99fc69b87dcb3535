#!/usr/bin/env bash
# Plays the game with Orca, the screen reader, listening on a private desktop and compares what
# it says with the table in orcacheck.py. Skipped (status 77) where Orca, the accessibility
# services, the speech server or the X tools it needs are not installed.
# Usage: tests/speech/orca-check.sh <pelizo_speech_scene> [folder for the logs of the run]
set -euo pipefail
here="$(cd "${BASH_SOURCE[0]%/*}" && pwd)"
scene=${1:?usage: orca-check.sh <pelizo_speech_scene> [log folder]}
logs=${2:-$PWD/speech_orca-logs}

# Orca and pyatspi live in Debian's own Python, whatever python3 comes first on PATH.
python=/usr/bin/python3
missing=()
for tool in orca speech-dispatcher Xvfb openbox dbus-daemon dbus-send xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi-bus-launcher)
[[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] || missing+=(sd_generic)
if [[ -x "$python" ]]; then
    "$python" -c 'import pyatspi, speechd' 2>/dev/null || missing+=("pyatspi or speechd for $python")
else
    missing+=("$python")
fi
if ((${#missing[@]})); then
    echo "SKIP: speech_orca needs ${missing[*]} (scripts/install-deps.sh test installs them)"
    exit 77
fi
rm -rf "$logs"
# The sources may be read-only, and byte-code caches do not belong in them.
export PYTHONDONTWRITEBYTECODE=1
exec "$python" "$here/orcacheck.py" "$scene" --keep "$logs"
