#!/usr/bin/env bash
# Installs the build into scratch prefixes and checks the layout and the desktop files there,
# and that scripts/uninstall.sh takes away all of it.
# Usage: check-install.sh layout|desktop|uninstall <build-dir> <scratch-dir>
set -euo pipefail
mode="$1" build="$2" scratch="$3"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)"
id=io.github.pelizo.Pelizo

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# cmake --install records what it installed in the build folder's install_manifest.txt, the
# list a player needs to uninstall: the one that is there is put back afterwards, one test at
# a time. This install's list stays in the scratch folder as manifest.txt.
install_into() {  # prefix [DESTDIR [more cmake --install options]]
  local manifest="$build/install_manifest.txt" status=0
  exec 9>"$(dirname "$scratch")/install-test.lock"
  flock 9
  [[ -e "$manifest" ]] && cp -p "$manifest" "$scratch/manifest.kept"
  DESTDIR="${2:-}" cmake --install "$build" --prefix "$1" "${@:3}" >"$scratch/install.log" 2>&1 ||
    status=$?
  [[ -e "$manifest" ]] && cp "$manifest" "$scratch/manifest.txt"
  rm -f "$manifest"
  [[ -e "$scratch/manifest.kept" ]] && mv "$scratch/manifest.kept" "$manifest"
  exec 9>&-
  [[ $status == 0 ]] || { cat "$scratch/install.log" >&2; fail "cmake --install --prefix $1 failed"; }
}

# Exactly these names in a directory, nothing more.
only_entries() {  # dir expected...
  local dir="$1"; shift
  local have want
  have="$(cd "$dir" && ls -A | sort | tr '\n' ' ')"
  want="$(printf '%s\n' "$@" | sort | tr '\n' ' ')"
  [[ "$have" == "$want" ]] || fail "$dir holds '$have', expected '$want'"
}

# The program in a folder of its own, reached through a relative link on PATH.
check_program_layout() {  # root (the prefix as seen on disk)
  local root="$1"
  local program="$root/libexec/pelizo/pelizo" link="$root/bin/pelizo"
  [[ -f "$program" && ! -L "$program" && -x "$program" ]] || fail "no program at $program"
  only_entries "$root/libexec/pelizo" pelizo
  only_entries "$root/bin" pelizo
  [[ -L "$link" ]] || fail "$link is not a symbolic link"
  [[ "$(readlink "$link")" == ../libexec/pelizo/pelizo ]] ||
    fail "$link points to '$(readlink "$link")', expected the relative ../libexec/pelizo/pelizo"
  [[ "$(readlink -f "$link")" == "$(readlink -f "$program")" ]] || fail "$link does not reach $program"
}

layout() {
  local prefix="$scratch/prefix"
  install_into "$prefix"
  check_program_layout "$prefix"
  pass "program in libexec/pelizo/, relative link in bin/"

  # A second install over the first replaces the link instead of failing on it.
  install_into "$prefix"
  check_program_layout "$prefix"
  pass "reinstall over an existing install"

  # A staged install (as a package build does) writes below DESTDIR only, and the link
  # stays relative, so it is right once the tree is unpacked at the prefix.
  local stage="$scratch/stage" prefix2=/nonexistent-pelizo-prefix
  install_into "$prefix2" "$stage"
  [[ ! -e "$prefix2" ]] || fail "a DESTDIR install wrote to $prefix2"
  check_program_layout "$stage$prefix2"
  pass "DESTDIR install"

  local share="$prefix/share"
  for f in "applications/$id.desktop" "metainfo/$id.metainfo.xml" \
           "icons/hicolor/scalable/apps/$id.svg"; do
    [[ -f "$share/$f" ]] || fail "missing share/$f"
  done
  for size in 16 24 32 48 64 128 256; do
    local png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$png" ]] || fail "missing $png"
    [[ "$(identify -format '%wx%h' "$png")" == "${size}x${size}" ]] || fail "$png is not ${size}x${size}"
  done
  pass "desktop entry, metainfo and icons under share/"
}

# The value of a key in the [Desktop Entry] group.
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }

# The text of every <tag> element of the metainfo (one per line).
elements() { sed -n "s:.*<$1[^>]*>\([^<]*\)</$1>.*:\1:p" "$metainfo"; }

desktop() {
  # A folder name with a blank and Japanese, as a teacher's may have: the entry quotes the path.
  local prefix="$scratch/はな prefix"
  install_into "$prefix"
  desktop="$prefix/share/applications/$id.desktop"
  metainfo="$prefix/share/metainfo/$id.metainfo.xml"

  local report
  report="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$report" >&2; fail "desktop-file-validate"; }
  if grep -E ': (error|warning|hint):' <<<"$report"; then fail "desktop-file-validate reports problems"; fi
  pass "desktop-file-validate"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
  # The tree check also matches the metainfo against the installed desktop entry and icon.
  appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli validate-tree"
  pass "appstreamcli validate and validate-tree"

  for key in Name Comment Keywords; do
    [[ -n "$(entry "$key")" ]] || fail "no English $key"
    [[ -n "$(entry "$key\\[ja\\]")" ]] || fail "no Japanese ${key}[ja]"
  done
  [[ "$(entry Categories)" == "Education;Math;" ]] || fail "Categories is '$(entry Categories)'"
  [[ "$(entry Icon)" == "$id" ]] || fail "Icon is '$(entry Icon)', expected $id"
  # Named by the installed path, which a menu finds before bin/ is on the session's PATH.
  [[ "$(entry Exec)" == "\"$prefix/bin/pelizo\"" ]] ||
    fail "Exec is '$(entry Exec)', expected the quoted \"$prefix/bin/pelizo\""
  [[ "$(entry TryExec)" == "$prefix/bin/pelizo" ]] ||
    fail "TryExec is '$(entry TryExec)', expected $prefix/bin/pelizo"
  [[ -x "$prefix/bin/pelizo" ]] || fail "no program at $prefix/bin/pelizo"
  grep -qxF "$desktop" "$scratch/manifest.txt" ||
    fail "the desktop entry is not in the install manifest"
  local exec_name=pelizo
  pass "desktop entry: ja and English texts, categories, icon, Exec and TryExec by the installed path"

  [[ "$(elements id)" == "$id" ]] || fail "metainfo id is '$(elements id)'"
  local launchables binaries
  launchables="$(elements launchable)"
  [[ "$launchables" == "$id.desktop" ]] || fail "launchable is '$launchables', expected $id.desktop"
  binaries="$(elements binary)"
  [[ -n "$binaries" ]] || fail "metainfo provides no binary"
  while read -r binary; do
    [[ "$binary" == "$exec_name" && -x "$prefix/bin/$binary" ]] ||
      fail "provided binary '$binary' is not the Exec of the desktop entry in bin/"
  done <<<"$binaries"
  [[ "$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)" == "$PELIZO_VERSION" ]] ||
    fail "the newest release in the metainfo is not $PELIZO_VERSION"
  elements image | grep -q '^https://' || fail "no screenshot image"
  pass "metainfo: launchable, provided binary, release, screenshot"
}

# Every path below a folder, one a line, sorted, each with its kind and mode.
tree() { (cd "$1" && find . -mindepth 1 -printf '%p %y %m\n' | LC_ALL=C sort); }

# scripts/install.sh as a player runs it, with this build, HOME and XDG_DATA_HOME as given.
install_script() {  # home [prefix]
  local manifest="$build/install_manifest.txt" status=0
  exec 9>"$(dirname "$scratch")/install-test.lock"
  flock 9
  [[ -e "$manifest" ]] && cp -p "$manifest" "$scratch/manifest.kept"
  env -u XDG_DATA_HOME HOME="$1" PELIZO_BUILD_DIR="$build" "$scripts/install.sh" "${@:2}" \
    >"$scratch/install.log" 2>&1 || status=$?
  rm -f "$manifest"
  [[ -e "$scratch/manifest.kept" ]] && mv "$scratch/manifest.kept" "$manifest"
  exec 9>&-
  [[ $status == 0 ]] || { cat "$scratch/install.log" >&2; fail "scripts/install.sh ${*:2} failed"; }
}

uninstall_script() {  # home [options and prefix]
  env -u XDG_DATA_HOME HOME="$1" "$scripts/uninstall.sh" "${@:2}"
}

# 960 bytes: a list that holds a record.
some_records() { head -c 960 /dev/zero | sed 's/^/HANA/' | head -c 960 >"$1"; }

uninstall() {
  umask 022  # the modes below are those of a usual session
  # A new account's home, without ~/.local: the lists looked at beside the program make an
  # empty ranking file, which holds no records; the uninstall leaves the home as it was.
  local home="$scratch/new home"
  mkdir -p "$home"
  local before
  before="$(tree "$home")"
  install_script "$home"
  local program="$home/.local/libexec/pelizo/pelizo"
  [[ -x "$program" ]] || fail "install.sh put no program at $program"
  # Stripped: neither the symbol table nor debug information.
  if readelf -S -W "$program" | grep -E -q '\.(symtab|debug_)'; then
    fail "the installed program is not stripped: $(readelf -S -W "$program" | grep -E -o '\.(symtab|debug_[a-z]+)' | tr '\n' ' ')"
  fi
  pass "the installed program is stripped"
  : >"$home/.local/libexec/pelizo/48216.rnk"
  uninstall_script "$home" >/dev/null
  [[ "$(tree "$home")" == "$before" ]] ||
    fail "install and uninstall left in a new home: $(comm -13 <(echo "$before") <(tree "$home") | tr '\n' ' ')"
  pass "install, an empty ranking file beside the program and uninstall leave a new home as it was"

  # A prefix with another program's files and folders that were there empty: they stay, and so
  # do the records beside the program and in the player's data folder, and the folders that
  # hold them, while a reinstall changes nothing of that.
  local prefix="$scratch/prefix"
  home="$scratch/home"
  mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix/share/icons/hicolor/48x48/apps" \
    "$prefix/share/empty" "$prefix/share/man/man1" "$home"
  touch "$prefix/bin/other" "$prefix/share/applications/other.desktop"
  : >"$prefix/share/icons/hicolor/48x48/apps/other.png"
  before="$(tree "$prefix")"
  install_script "$home" "$prefix"
  install_script "$home" "$prefix"
  some_records "$prefix/libexec/pelizo/48216.rnk"
  mkdir -p "$home/.local/share/pelizo" && some_records "$home/.local/share/pelizo/48216.rnk"
  local report
  report="$(uninstall_script "$home" "$prefix")"
  local left
  left="$(tree "$prefix")"
  [[ "$left" == "$(printf '%s\n./libexec d 755\n./libexec/pelizo d 755\n./libexec/pelizo/48216.rnk f 644\n./libexec/pelizo/installed-folders f 644' "$before" | LC_ALL=C sort)" ]] ||
    fail "uninstall left more than the records and what was there: $(comm -3 <(echo "$before") <(echo "$left") | tr '\n' ' ')"
  [[ -s "$home/.local/share/pelizo/48216.rnk" ]] || fail "the player's records were removed"
  grep -q "kept the records in $prefix/libexec/pelizo/48216.rnk" <<<"$report" ||
    fail "uninstall did not say where the records beside the program are: $report"
  grep -q "kept the records in $home/.local/share/pelizo/48216.rnk" <<<"$report" ||
    fail "uninstall did not say where the player's records are: $report"
  pass "uninstall removes the game and the folders it made, keeps the records and says where"

  uninstall_script "$home" --records "$prefix" >/dev/null
  [[ "$(tree "$prefix")" == "$before" ]] ||
    fail "--records left: $(comm -3 <(echo "$before") <(tree "$prefix") | tr '\n' ' ')"
  [[ ! -e "$home/.local/share/pelizo" ]] || fail "--records left the player's data folder"
  [[ -d "$home/.local/share" ]] || fail "--records removed more than the game's data folder"
  pass "uninstall --records removes the records too"

  # An empty file in the player's data folder holds no records either: it goes, with the
  # game's data folder, and the folders above it stay.
  install_script "$home" "$prefix"
  mkdir -p "$home/.local/share/pelizo" && : >"$home/.local/share/pelizo/48216.rnk"
  uninstall_script "$home" "$prefix" >/dev/null
  [[ "$(tree "$prefix")" == "$before" ]] ||
    fail "uninstall left: $(comm -3 <(echo "$before") <(tree "$prefix") | tr '\n' ' ')"
  [[ ! -e "$home/.local/share/pelizo" && -d "$home/.local/share" ]] ||
    fail "an empty ranking file in the player's data folder was not removed alone with its folder"
  pass "an empty ranking file in the player's data folder goes with the game"

  # An empty class list that a teacher placed for a group (group-writable) is the class's: it
  # stays with its folder, as records do.
  install_script "$home" "$prefix"
  : >"$prefix/libexec/pelizo/48216.rnk" && chmod 0664 "$prefix/libexec/pelizo/48216.rnk"
  uninstall_script "$home" "$prefix" >/dev/null
  [[ -f "$prefix/libexec/pelizo/48216.rnk" ]] || fail "uninstall removed an empty class list"
  pass "an empty class list placed for a group stays"
  uninstall_script "$home" --records "$prefix" >/dev/null
}

rm -rf "$scratch" && mkdir -p "$scratch"
case "$mode" in
  layout) layout ;;
  desktop) desktop ;;
  uninstall) uninstall ;;
  *) fail "unknown mode $mode" ;;
esac
