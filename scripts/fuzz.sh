#!/usr/bin/env bash
# Builds the libFuzzer target that loads arbitrary ranking files (clang, ASan, UBSan) and runs
# it for a bounded time. Usage: scripts/fuzz.sh [seconds]   (default 60)
# Build and corpus live in build-fuzz/; a crashing input is kept there as crash-*.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi
"$root/scripts/install-deps.sh" fuzz
build="$root/build-fuzz"
# The project itself with only the rules, the records and the fuzz target.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELIZO_FUZZ=ON -DPELIZO_GUI=OFF -DBUILD_TESTING=OFF -DPELIZO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target load_ranking_fuzz

# A few starting points: no records, a whole empty list, a name of each width and a time.
corpus="$build/corpus"
mkdir -p "$corpus"
: >"$corpus/empty"
head -c 960 /dev/zero >"$corpus/cleared"
printf 'TARO\0\0\0\0\0\0\x7d\x00\x82\xa0\x82\xa2\xb1\0\0\0\0\0\x10\x0e' >"$corpus/names"

"$build/fuzz/load_ranking_fuzz" -max_total_time="$seconds" -max_len=2048 -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
