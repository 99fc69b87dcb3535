#!/usr/bin/env bash
# A write of the ranking list that the system cuts short (a full disk, an I/O error) must not be
# completed by a second write that mixes lists: the old bytes are put back and the old length,
# so the file holds the old list, and the driver reports the save as failed.
# Usage: cutwrite.sh <rankingsaveloop> <libcutwrite.so> <scratch-dir>
set -euo pipefail
driver="$1" shim="$2" scratch="$3"
file=48216.rnk

fail() { echo "FAIL: $*" >&2; exit 1; }

# A sanitizer runtime would otherwise insist on coming first among the preloaded libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

rm -rf "$scratch" && mkdir -p "$scratch/b" "$scratch/run"
"$driver" save "$scratch/b" b || fail "the driver cannot write list b"
image_b="$scratch/b/$file"
printf 'KEN\0\0\0\0\0\0\0\x64\x00' >"$scratch/short.rnk"

cut_save() {  # <what: a|c> <cut after n bytes>
  if PELIZO_CUT_WRITE="$2" LD_PRELOAD="$shim" "$driver" save "$scratch/run" "$1"; then
    fail "a save cut after $2 bytes was reported as done"
  fi
}

for what in a c; do
  for cut in 0 1 12 500 959; do
    cp "$image_b" "$scratch/run/$file"
    cut_save "$what" "$cut"
    cmp -s "$scratch/run/$file" "$image_b" || fail "$what cut after $cut bytes: not the old list"
    # The shorter file the list was written over gets its own length back.
    cp "$scratch/short.rnk" "$scratch/run/$file"
    cut_save "$what" "$cut"
    cmp -s "$scratch/run/$file" "$scratch/short.rnk" ||
      fail "$what over a short file cut after $cut bytes: $(stat -c %s "$scratch/run/$file") bytes"
  done
done
# Without a cut the same run writes the list, so the checks above saw real writes.
cp "$image_b" "$scratch/run/$file"
PELIZO_CUT_WRITE=960 LD_PRELOAD="$shim" "$driver" save "$scratch/run" a || fail "an uncut save failed"
cmp -s "$scratch/run/$file" "$image_b" && fail "an uncut save left the old list"
echo "ok: every cut write left the old list"
