#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are missing, without the packages they
# only recommend. Says first in one line what it installs and how much; apt's own output goes
# to build/install-deps.log. Does nothing when every package is present. Where sudo wants a
# password, it asks for it from a terminal; without one (CI, no tty) nothing waits for it.
# Usage: scripts/install-deps.sh [game] [test] [package] [fuzz]   (default: game)
# Each name is a list scripts/packages-<name>.txt.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
log="$(dirname "$here")/build/install-deps.log"
lists=("$@")
[[ ${#lists[@]} -gt 0 ]] || lists=(game)

wanted=()
for list in "${lists[@]}"; do
  file="$here/packages-$list.txt"
  [[ -f "$file" ]] || { echo "install-deps: no package list $file" >&2; exit 2; }
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$file")
done
missing=()
for pkg in "${wanted[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
# What the packages are for, in words: "the game and its tests".
purpose() {
  local words=() list
  for list in "${lists[@]}"; do
    case "$list" in
      game) words+=("the game") ;;
      test) words+=("its tests") ;;
      package) words+=("its Debian package") ;;
      *) words+=("$list") ;;
    esac
  done
  local text="${words[0]}" i
  for ((i = 1; i < ${#words[@]}; i++)); do text+=" and ${words[i]}"; done
  echo "$text"
}
what="$(purpose)"

# Whether this process has a terminal that sudo can ask the password on.
has_terminal() { { : </dev/tty; } 2>/dev/null; }

if [[ "$(id -u)" -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && has_terminal; then
  echo "install-deps: Debian packages for $what are missing, and installing them needs root:" \
    "sudo asks for your password" >&2
  if ! sudo -v; then
    echo "install-deps: sudo did not allow it; run once as root:" \
      "apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
else
  how="as root"
  command -v sudo >/dev/null 2>&1 && how="with sudo (or as root)"
  echo "install-deps: Debian packages for $what are missing, and installing them needs root;" \
    "run once $how: apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

# The total of every package apt would add (with their dependencies), from its plan and the
# sizes in the package lists: packages, MB to download, MB on disk.
plan_size() {
  local names
  names="$(apt-get install -s --no-install-recommends "${missing[@]}" 2>/dev/null |
    awk '/^Inst /{print $2}')"
  [[ -n "$names" ]] || { echo "0 0 0"; return; }
  # shellcheck disable=SC2086  # one package name a word
  apt-cache show --no-all-versions $names 2>/dev/null | awk -v n="$(wc -w <<<"$names")" '
    /^Size:/ {download += $2} /^Installed-Size:/ {disk += $2}
    END {printf "%d %.0f %.0f\n", n, download / 1e6, disk * 1024 / 1e6}'
}

mkdir -p "$(dirname "$log")"
: >"$log"
export DEBIAN_FRONTEND=noninteractive
# Fresh package lists first: a new machine or container may have none, or old ones.
if ! "${as_root[@]}" apt-get update -q >>"$log" 2>&1; then
  echo "install-deps: apt-get update failed; see $log" >&2
  tail -n 3 "$log" >&2
  exit 1
fi
read -r count download disk < <(plan_size)
packages="$count packages"
[[ "$count" != 1 ]] || packages="1 package"
echo "install-deps: installing ${missing[*]} for $what: $packages with" \
  "their dependencies, about $download MB to download and $disk MB on disk (log: $log)"
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
     apt-get install -y -q --no-install-recommends "${missing[@]}" >>"$log" 2>&1; then
  echo "install-deps: apt-get failed to install them; the end of $log:" >&2
  tail -n 5 "$log" >&2
  exit 1
fi
echo "install-deps: done"
