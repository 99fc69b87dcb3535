#!/usr/bin/env bash
# Configures and builds the project in a build directory.
# Usage: scripts/build.sh [build-dir] [--target name] [extra cmake options...]
# Without --target everything is built: the program, and the tests and benchmarks where
# GoogleTest and Google Benchmark are installed (scripts/test.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" game
build="${1:-$root/build}"
shift || true
targets=()
if [[ "${1:-}" == "--target" ]]; then
  targets=(--target "$2")
  shift 2
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
