#!/usr/bin/env bash
# Builds the game and installs it for this user (or below another prefix), stripped of its
# debug information, with its desktop entry, metainfo, icons and manual page. The folders the
# install makes are listed in the program's folder, so that scripts/uninstall.sh takes away
# those and no others.
# Usage: scripts/install.sh [prefix]   (default ~/.local; scripts/uninstall.sh takes it away)
# PELIZO_BUILD_DIR names the build folder (default build/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$(realpath -m "${1:-$HOME/.local}")"
build="${PELIZO_BUILD_DIR:-$root/build}"
program_dir="$prefix/libexec/pelizo"
folder_list="$program_dir/installed-folders"
"$root/scripts/build.sh" "$build" --target pelizo >/dev/null

# The folders every installed file needs that are not there yet, one a line: the install is
# staged first, and the folders on the way to its files, up to /, are looked for now.
folders_to_make() {
    local stage
    stage="$(mktemp -d)"
    DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
    (cd "$stage" && find . -mindepth 1 ! -type d) | sed 's/^\.//' | while IFS= read -r file; do
        local folder
        folder="$(dirname "$file")"
        while [[ "$folder" != / && ! -e "$folder" ]]; do
            echo "$folder"
            folder="$(dirname "$folder")"
        done
    done | sort -u
    rm -rf "$stage"
}

made="$(folders_to_make)"
cmake --install "$build" --prefix "$prefix" --strip >"$build/install.log"
# A reinstall keeps the folders the first install made in the list.
{
    if [[ -f "$folder_list" ]]; then cat "$folder_list"; fi
    if [[ -n "$made" ]]; then echo "$made"; fi
} | sort -u >"$folder_list.new"
mv "$folder_list.new" "$folder_list"
echo "install.sh: installed the game in $program_dir/ with a link $prefix/bin/pelizo" \
    "and a menu entry under Education (list: $build/install_manifest.txt)"
if [[ ":$PATH:" == *":$prefix/bin:"* ]]; then
    echo "install.sh: start it from the menu or with: pelizo"
else
    echo "install.sh: start it from the menu or now with: $prefix/bin/pelizo" \
        "(the shorter 'pelizo' works in shells started after the next login, when" \
        "$prefix/bin joins PATH)"
fi
