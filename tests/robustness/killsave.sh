#!/usr/bin/env bash
# Kills the saving (戻る) and the clearing (初期化) of the ranking list at random moments and
# checks that the file afterwards is always the old list or the new one, never a mixture, and
# that nothing else is left behind.
# Usage: killsave.sh <rankingsaveloop> <scratch-dir> [runs]
set -euo pipefail
driver="$1" scratch="$2" runs="${3:-200}"
file=48216.rnk

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch" && mkdir -p "$scratch/a" "$scratch/b" "$scratch/c" "$scratch/run"
# What a whole write leaves: list a, list b, or the list cleared by 初期化 (c).
for list in a b c; do
  "$driver" save "$scratch/$list" "$list" || fail "the driver cannot write list $list"
  [[ "$(stat -c %s "$scratch/$list/$file")" == 960 ]] || fail "list $list is not 960 bytes"
done
image_a="$scratch/a/$file" image_b="$scratch/b/$file" image_c="$scratch/c/$file"
if cmp -s "$image_a" "$image_b" || cmp -s "$image_a" "$image_c" || cmp -s "$image_b" "$image_c"
then
  fail "two of the lists give the same bytes"
fi
"$driver" dump "$scratch/run" >"$scratch/empty.dump"  # a new, empty file: no list yet

# Starts the loop (b, a, cleared, b, ...), kills it after 0 to 40 ms, and names the state the
# file was left in.
kill_and_look() {
  local dir="$scratch/run"
  "$driver" loop "$dir" &
  local pid=$!
  sleep "$(printf '0.%03d' $(( RANDOM % 40 )))"
  kill -KILL "$pid" 2>/dev/null || fail "the saving loop ended by itself"
  wait "$pid" 2>/dev/null || true
  [[ "$(ls -A "$dir")" == "$file" || -z "$(ls -A "$dir")" ]] ||
    fail "left behind in the program's folder: $(ls -A "$dir" | tr '\n' ' ')"
  if [[ ! -e "$dir/$file" ]]; then echo missing
  elif cmp -s "$dir/$file" "$image_a"; then echo a
  elif cmp -s "$dir/$file" "$image_b"; then echo b
  elif cmp -s "$dir/$file" "$image_c"; then echo c
  elif "$driver" dump "$dir" | cmp -s - "$scratch/empty.dump"; then echo empty
  else
    cp "$dir/$file" "$scratch/broken.rnk"
    echo "broken ($(stat -c %s "$dir/$file") bytes, kept as $scratch/broken.rnk)"
  fi
}

declare -A seen=()
# From a full list the file must hold one of the three, byte for byte.
for (( i = 0; i < runs; ++i )); do
  cp "$image_a" "$scratch/run/$file"
  state="$(kill_and_look)"
  [[ "$state" == [abc] ]] || fail "run $i from a full list: file is $state"
  seen[$state]=1
done
# The first save into a missing file: before it, no file or an empty list; after it, a list.
for (( i = 0; i < runs / 4; ++i )); do
  rm -f "$scratch/run/$file"
  state="$(kill_and_look)"
  [[ "$state" != broken* ]] || fail "run $i from no file: file is $state"
done
# Kills that always come before the first write, or after every write, would prove nothing.
[[ -n "${seen[a]:-}" && -n "${seen[b]:-}" && -n "${seen[c]:-}" ]] ||
  fail "the kills never met all three lists (seen: ${!seen[*]}); the loop is not writing"
echo "ok: $runs kills from a full list and $(( runs / 4 )) from no file left only whole lists"
