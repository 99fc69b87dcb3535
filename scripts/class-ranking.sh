#!/usr/bin/env bash
# Makes one ranking for a class: an empty 48216.rnk beside an installed program, owned by root
# and the class's group, mode 0664, so that every member of the group saves into it and reads
# it, and everyone else only reads it. A file that is there already keeps its records.
# Usage: sudo scripts/class-ranking.sh GROUP [FOLDER]
#   FOLDER: the folder of the program (or the program itself); default /usr/libexec/pelizo,
#   where the Debian package installs it.
set -euo pipefail
name=class-ranking.sh
usage="usage: sudo scripts/class-ranking.sh GROUP [FOLDER]"

fail() {
    echo "$name: $*" >&2
    exit 1
}

[[ $# -ge 1 && $# -le 2 && "$1" != -* ]] || fail "$usage"
group="$1"
folder="${2:-/usr/libexec/pelizo}"
[[ "$(id -u)" == 0 ]] || fail "only root can hand the file to root and a group; run it with sudo: sudo $0 $*"
getent group "$group" >/dev/null ||
    fail "there is no group '$group'; make it and add the pupils with: sudo groupadd $group && sudo usermod -aG $group PUPIL"

# The folder of the program: given, or the program's own (a link such as /usr/bin/pelizo is
# followed to the installed program).
if [[ -f "$folder" ]]; then
    folder="$(dirname -- "$(realpath -- "$folder")")"
fi
[[ -d "$folder" ]] || fail "there is no folder $folder; is the game installed? (the package puts it in /usr/libexec/pelizo)"
folder="$(realpath -- "$folder")"
[[ -f "$folder/pelizo" && -x "$folder/pelizo" ]] ||
    fail "$folder holds no program pelizo; give the folder the game was installed or copied to"
file="$folder/48216.rnk"
printf -v shown_file '%q' "$file"

# The game follows only links of root or of the player, and never one of the teacher for a
# pupil: a link here is not made into the class's file.
if [[ -L "$file" ]]; then
    fail "$file is a symbolic link; remove it (the pupils' game follows only root's links) and run this again"
fi
if [[ -e "$file" && ! -f "$file" ]]; then
    fail "$file is not a plain file; remove it and run this again"
fi

if [[ -f "$file" ]]; then
    before="$(stat -c '%U:%G %a' -- "$file")"
    if [[ "$before" == "root:$group 664" ]]; then
        echo "$name: $file is already the class file of the group $group: nothing changed"
        undo="sudo rm $shown_file   (the records in it go with it)"
    else
        chown "root:$group" -- "$file"
        chmod 0664 -- "$file"
        echo "$name: made the ranking $file the class file of the group $group (it was $before;" \
            "its records are kept): owner root, group $group, mode 0664"
        undo="sudo chown ${before% *} $shown_file && sudo chmod ${before##* } $shown_file"
    fi
else
    install -m 0664 -o root -g "$group" /dev/null "$file"
    echo "$name: made the class file $file: empty, owner root, group $group, mode 0664"
    undo="sudo rm $shown_file   (the records in it go with it)"
fi

members="$(getent group "$group" | cut -d: -f4 | tr ',' ' ')"
echo "$name: every member of $group (now: ${members:-none}) saves into it, all see one list;" \
    "others see it and save nowhere"
echo "$name: while it is there, the pupils' own lists (~/.local/share/pelizo) are not shown"
echo "$name: add a pupil with: sudo usermod -aG $group PUPIL (who then logs in again)"
echo "$name: to keep a copy of the records (960 bytes): cp $shown_file ~/class-ranking.rnk"
echo "$name: to undo: $undo"

# The pupils must reach the folder: every folder on the way lets others or the group through.
path="$folder"
gid="$(getent group "$group" | cut -d: -f3)"
while [[ "$path" != / ]]; do
    read -r mode owner_gid < <(stat -c '%a %g' -- "$path")
    if (((8#$mode & 8#001) == 0)) && ! ((owner_gid == gid && (8#$mode & 8#010) != 0)); then
        echo "$name: warning: the pupils cannot reach $path (mode $mode); open it with: sudo chmod o+x $path" >&2
    fi
    path="$(dirname -- "$path")"
done
