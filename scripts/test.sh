#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize]   (--sanitize: ASan/UBSan build in build-asan/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
options=(-DBUILD_TESTING=ON -DPELIZO_BENCH=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  build="$root/build-asan"
  options+=(-DPELIZO_SANITIZE=ON)
fi
"$root/scripts/install-deps.sh" game test
"$root/scripts/build.sh" "$build" "${options[@]}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
