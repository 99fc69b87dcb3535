#!/usr/bin/env bash
# Builds the game and installs it for this user (or below another prefix), stripped of its
# debug information, with its desktop entry, metainfo, icons and manual page.
# Usage: scripts/install.sh [prefix]   (default ~/.local; scripts/uninstall.sh takes it away)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$(realpath -m "${1:-$HOME/.local}")"
"$root/scripts/build.sh" "$root/build" --target pelizo >/dev/null
cmake --install "$root/build" --prefix "$prefix" --strip >"$root/build/install.log"
echo "install.sh: installed the game in $prefix/libexec/pelizo/ with a link $prefix/bin/pelizo" \
    "and a menu entry under Education (list: $root/build/install_manifest.txt)"
if [[ ":$PATH:" == *":$prefix/bin:"* ]]; then
    echo "install.sh: start it from the menu or with: pelizo"
else
    echo "install.sh: start it from the menu or now with: $prefix/bin/pelizo" \
        "(the shorter 'pelizo' works in shells started after the next login, when" \
        "$prefix/bin joins PATH)"
fi
