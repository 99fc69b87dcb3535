#!/usr/bin/env bash
# Builds the game (the program alone, not the tests and benchmarks) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" "$root/build" --target pelizo
exec "$root/build/app/pelizo"
