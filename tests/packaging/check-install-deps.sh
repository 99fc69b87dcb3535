#!/usr/bin/env bash
# scripts/install-deps.sh for a user whose sudo wants a password: from a terminal sudo asks for
# it and the packages are installed; without a terminal nothing waits for a password and
# nothing is installed. sudo, apt and dpkg are stand-ins that note what they were asked.
# Usage: check-install-deps.sh <scratch-dir>
# shellcheck disable=SC2016  # the bodies of the stand-ins expand when they run
set -euo pipefail
scratch="$1"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

rm -rf "$scratch" && mkdir -p "$scratch/project/scripts" "$scratch/bin"
# The script in a project of its own, whose one list names a package that is missing.
cp "$scripts/install-deps.sh" "$scratch/project/scripts/"
echo pelizo-missing-package >"$scratch/project/scripts/packages-game.txt"
notes="$scratch/notes"

stand_in() {  # name body
  printf '#!/usr/bin/env bash\nnotes=%q\n%s\n' "$notes" "$2" >"$scratch/bin/$1"
  chmod +x "$scratch/bin/$1"
}
stand_in id '[[ "$1" == -u ]] && echo 1000'
stand_in dpkg-query 'exit 1'
# sudo as Debian sets it up: no command without the password, which it reads from the terminal.
stand_in sudo '
if [[ "$1" == -n ]]; then echo "sudo: a password is required" >&2; exit 1; fi
if [[ "$1" == -v ]]; then
  printf "[sudo] password: " >/dev/tty
  IFS= read -r password </dev/tty || exit 1
  [[ "$password" == secret ]] || exit 1
  echo asked >>"$notes"
  touch "$notes.granted"
  exit 0
fi
[[ -e "$notes.granted" ]] || exit 1
echo "as root: $*" >>"$notes"
exec "$@"'
stand_in apt-get '
[[ "$*" == *" -s "* ]] && echo "Inst pelizo-missing-package (1.0 Debian:12/stable [amd64])"
echo "apt-get $*" >>"$notes"'
stand_in apt-cache 'printf "Size: 1000000\nInstalled-Size: 2000\n"'

run() {  # how: terminal | none
  rm -f "$notes" "$notes.granted"
  local command=(env PATH="$scratch/bin:$PATH" "$scratch/project/scripts/install-deps.sh")
  if [[ "$1" == terminal ]]; then
    # A terminal of its own, on which the player types the password.
    printf 'secret\n' | timeout 60 script -q -e -c "$(printf '%q ' "${command[@]}")" /dev/null
  else
    # No controlling terminal, as in CI; the input is empty.
    timeout 60 setsid -w "${command[@]}" </dev/null
  fi
}

status=0
run terminal >"$scratch/terminal.log" 2>&1 || status=$?
[[ $status == 0 ]] || { cat "$scratch/terminal.log" >&2; fail "install-deps from a terminal ended with $status"; }
grep -qx asked "$notes" || fail "sudo was not asked for the password"
grep -q '^as root: env DEBIAN_FRONTEND=noninteractive apt-get install .*pelizo-missing-package' "$notes" ||
  fail "the package was not installed through sudo: $(tr '\n' ' ' <"$notes")"
pass "from a terminal sudo asks for the password and the packages are installed"

status=0
run none >"$scratch/none.log" 2>&1 || status=$?
[[ $status == 1 ]] || { cat "$scratch/none.log" >&2; fail "install-deps without a terminal ended with $status, expected 1"; }
[[ ! -e "$notes" ]] || fail "without a terminal something was asked or run: $(tr '\n' ' ' <"$notes")"
grep -q 'apt-get install --no-install-recommends pelizo-missing-package' "$scratch/none.log" ||
  fail "without a terminal the command to run was not named: $(cat "$scratch/none.log")"
pass "without a terminal nothing waits for a password and the command to run is named"
