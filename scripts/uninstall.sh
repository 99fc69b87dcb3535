#!/usr/bin/env bash
# Removes what scripts/install.sh installed below a prefix, and the folders that are empty
# then. The records are kept unless --records is given.
# Usage: scripts/uninstall.sh [--records] [prefix]   (default ~/.local)
set -euo pipefail
records=keep
if [[ "${1:-}" == "--records" ]]; then
    records=remove
    shift
fi
prefix="$(realpath -m "${1:-$HOME/.local}")"
id=io.github.pelizo.Pelizo
program_dir="$prefix/libexec/pelizo"
beside="$program_dir/48216.rnk"
# The player's own records, where the game keeps them when its folder is not writable.
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
player_records="$data_home/pelizo/48216.rnk"

installed=("$prefix/bin/pelizo" "$program_dir/pelizo" "$prefix/share/applications/$id.desktop"
    "$prefix/share/metainfo/$id.metainfo.xml" "$prefix/share/man/man1/pelizo.1")
for icon in "$prefix"/share/icons/hicolor/*/apps/"$id".{png,svg}; do
    [[ -e "$icon" ]] && installed+=("$icon")
done
if [[ "$records" == remove ]]; then
    installed+=("$beside" "$player_records")
fi

removed=0
for file in "${installed[@]}"; do
    if [[ -e "$file" || -L "$file" ]]; then
        rm -f -- "$file"
        removed=$((removed + 1))
    fi
done
# Each folder of a removed file that is empty now, up to (not including) the prefix.
for file in "${installed[@]}"; do
    folder="$(dirname "$file")"
    while [[ "$folder" == "$prefix"/* || ( "$records" == remove && "$folder" == "$data_home/pelizo" ) ]]; do
        rmdir -- "$folder" 2>/dev/null || break
        folder="$(dirname "$folder")"
    done
done
echo "uninstall.sh: removed $removed files of the game below $prefix"

for file in "$beside" "$player_records"; do
    [[ -e "$file" ]] &&
        echo "uninstall.sh: kept the records in $file; to remove them: scripts/uninstall.sh --records $prefix"
done
true
