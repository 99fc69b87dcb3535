#!/usr/bin/env bash
# Removes what scripts/install.sh installed below a prefix, and each folder the install made
# once it is empty. The records are kept unless --records is given; a ranking file of no bytes
# (the lists were only looked at) holds none, and goes with the game.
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
# The folders install.sh made, one a line (an install before it kept this list has none).
folder_list="$program_dir/installed-folders"
# The player's own records, where the game keeps them when its folder is not writable.
data_home="${XDG_DATA_HOME:-}"
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
player_records="$data_home/pelizo/48216.rnk"

installed=("$prefix/bin/pelizo" "$program_dir/pelizo" "$prefix/share/applications/$id.desktop"
    "$prefix/share/metainfo/$id.metainfo.xml" "$prefix/share/man/man1/pelizo.1" "$folder_list")
for icon in "$prefix"/share/icons/hicolor/*/apps/"$id".{png,svg}; do
    [[ -e "$icon" ]] && installed+=("$icon")
done
# A plain file of no bytes that the player's own copy made holds no records. An empty class list
# that a teacher placed for a group (scripts/class-ranking.sh: another owner, group-writable) is
# the class's, and stays.
holds_no_records() {
    [[ -f "$1" && ! -L "$1" && ! -s "$1" && -O "$1" ]] || return 1
    [[ $(( 0$(stat -c %a -- "$1") & 020 )) -eq 0 ]]
}
player_folder=keep
for file in "$beside" "$player_records"; do
    if [[ "$records" == remove ]] || holds_no_records "$file"; then
        installed+=("$file")
        if [[ "$file" == "$player_records" ]]; then player_folder=remove; fi
    fi
done
made=()
if [[ -f "$folder_list" ]]; then mapfile -t made <"$folder_list"; fi

removed=0
for file in "${installed[@]}"; do
    if [[ -e "$file" || -L "$file" ]]; then
        rm -f -- "$file"
        removed=$((removed + 1))
    fi
done
# The folders the install made, each folder's own folders first (a name sorts after the names
# it begins with); one that holds anything now stays. Without the list, as before it was kept:
# each folder of a removed file that is empty now, up to (not including) the prefix.
if [[ ${#made[@]} -gt 0 ]]; then
    while IFS= read -r folder; do
        rmdir -- "$folder" 2>/dev/null || true
    done < <(printf '%s\n' "${made[@]}" | LC_ALL=C sort -r)
    # Records kept beside the program keep the list of what is left, for a later --records.
    if [[ -d "$program_dir" ]]; then
        for folder in "${made[@]}"; do
            if [[ -d "$folder" ]]; then echo "$folder"; fi
        done >"$folder_list"
    fi
else
    for file in "${installed[@]}"; do
        folder="$(dirname "$file")"
        while [[ "$folder" == "$prefix"/* ]]; do
            rmdir -- "$folder" 2>/dev/null || break
            folder="$(dirname "$folder")"
        done
    done
fi
# The game's data folder goes with the player's file, the folders above it stay.
if [[ "$player_folder" == remove ]]; then rmdir -- "$data_home/pelizo" 2>/dev/null || true; fi
echo "uninstall.sh: removed $removed files of the game below $prefix"

for file in "$beside" "$player_records"; do
    [[ -e "$file" ]] &&
        echo "uninstall.sh: kept the records in $file; to remove them: scripts/uninstall.sh --records $prefix"
done
true
