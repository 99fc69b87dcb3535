#!/usr/bin/env bash
# scripts/class-ranking.sh on a program folder of its own: the class file it makes (empty,
# root and the group, 0664) and what the group's members and others may do with it; what it
# says to undo, run as it says, takes the file away or gives an existing one back its owner
# and mode with its records; links, a missing group, a folder without the program and a
# teacher without root are refused and change nothing. Needs root (skipped otherwise, after
# the check that an ordinary user is told to use sudo).
# Usage: check-class-ranking.sh <scratch-dir>
set -euo pipefail
scratch="$(realpath -m "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script="$here/../../scripts/class-ranking.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

rm -rf "$scratch" && mkdir -p "$scratch" && chmod 0755 "$scratch"
app="$scratch/app"
file="$app/48216.rnk"
mkdir -m 0755 "$app"
printf '#!/bin/sh\n' >"$app/pelizo" && chmod 0755 "$app/pelizo"

# Runs the script, its output in $out and its status in $status.
run() {
  status=0
  out="$("$@" 2>&1)" || status=$?
}

nobody=65534
if [[ "$(id -u)" != 0 ]]; then
  run "$script" users "$app"
  [[ "$status" == 1 && "$out" == *"sudo"* && ! -e "$file" ]] || fail "an ordinary user was not sent to sudo: $out"
  echo "SKIP: the class file needs root: run the suite as root to check it"
  exit 77
fi
run setpriv --reuid=$nobody --regid=$nobody --clear-groups "$script" users "$app"
[[ "$status" == 1 && "$out" == *"run it with sudo"* && ! -e "$file" ]] ||
  fail "a teacher without root was not sent to sudo: $out"
pass "without root: told to use sudo, nothing made"

# A group that every Debian system has, else the first one after root's.
group=users
getent group "$group" >/dev/null || group="$(getent group | awk -F: '$3 != 0 {print $1; exit}')"
gid="$(getent group "$group" | cut -d: -f3)"

# What the script said to undo, run as root without its sudo.
undo() {
  local command
  command="$(sed -n 's/^class-ranking\.sh: to undo: //p' <<<"$out" | sed 's/   (.*//')"
  [[ -n "$command" ]] || fail "no undo in: $out"
  bash -c "${command//sudo /}"
}

# Whether a made-up pupil of these groups ("" for none) may append to the file.
may_write() {  # groups
  local groups=(--clear-groups)
  [[ -z "$1" ]] || groups=(--groups="$1")
  # shellcheck disable=SC2016 # $1 is the file, for the inner shell
  setpriv --reuid=4711 --regid=4711 "${groups[@]}" sh -c ': >>"$1"' sh "$file" 2>/dev/null
}

run "$script" "$group" "$app"
[[ "$status" == 0 ]] || fail "the script failed: $out"
[[ "$(stat -c '%U %G %a %s %F' "$file")" == "root $group 664 0 regular empty file" ]] ||
  fail "the class file is $(stat -c '%U %G %a %s %F' "$file")"
[[ "$out" == *"made the class file $file"* && "$out" == *"to undo: sudo rm $file"* ]] ||
  fail "the script did not say what it did and how to undo it: $out"
may_write "$gid" || fail "a member of $group cannot write the class file"
if may_write ""; then fail "a pupil outside $group can write the class file"; fi
pass "an empty class file of root and $group, 0664, for the group's members alone to write"

printf 'x%.0s' $(seq 960) >"$file"
run "$script" "$group" "$app/pelizo"
[[ "$status" == 0 && "$out" == *"nothing changed"* && "$(stat -c %s "$file")" == 960 ]] ||
  fail "a second run changed the class file: $out"
undo
[[ ! -e "$file" ]] || fail "the undo left $file"
pass "a second run (given the program) leaves it; the undo takes it away"

head -c 960 /dev/urandom >"$scratch/records"
cp "$scratch/records" "$file"
chown "$nobody:$nobody" "$file" && chmod 0640 "$file"
run "$script" "$group" "$app"
[[ "$status" == 0 && "$(stat -c '%U %G %a' "$file")" == "root $group 664" ]] ||
  fail "the teacher's earlier file was not made the class's: $out"
cmp -s "$scratch/records" "$file" || fail "the records of the earlier file were not kept"
undo
[[ "$(stat -c '%u %g %a' "$file")" == "$nobody $nobody 640" ]] || fail "the undo left $(stat -c '%u %g %a' "$file")"
cmp -s "$scratch/records" "$file" || fail "the undo changed the records"
rm -f "$file"
pass "an earlier file keeps its records; the undo gives it back its owner and mode"

# Nothing is made or changed where the script refuses.
refused() {  # what the message says, then the arguments
  local said="$1"
  shift
  run "$script" "$@"
  [[ "$status" == 1 && "$out" == *"$said"* ]] || fail "not refused ($said): $out"
}
ln -s "$scratch/records" "$file"
refused "symbolic link" "$group" "$app"
[[ -L "$file" && "$(stat -c '%u %a' "$scratch/records")" == "0 644" ]] || fail "the link or its target changed"
rm "$file"
refused "there is no group" no-such-group-of-pelizo "$app"
mkdir "$scratch/empty"
refused "holds no program pelizo" "$group" "$scratch/empty"
refused "usage" "$group" "$app" extra
[[ ! -e "$file" && -z "$(ls "$scratch/empty")" ]] || fail "a refusal made a file"
pass "a link, a missing group, a folder without the program and a wrong call refused"

mkdir -m 0700 "$scratch/private" && mkdir -m 0755 "$scratch/private/app"
cp "$app/pelizo" "$scratch/private/app/"
run "$script" "$group" "$scratch/private/app"
[[ "$status" == 0 && "$out" == *"warning: the pupils cannot reach $scratch/private "* ]] ||
  fail "no warning about the folder the pupils cannot pass: $out"
pass "a folder on the way that the pupils cannot pass is named"
