#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh (which fails on any lintian error or
# warning), then checks what the package holds, that its removal keeps a class ranking and
# says so, and that the packaged program keeps a player's records in the player's data
# folder, made by the first save and never beside itself. Skipped where the packaging tools
# are not installed (scripts/package.sh installs them).
# Usage: check-package.sh <scratch-dir>
set -euo pipefail
scratch="$(realpath -m "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
id=io.github.pelizo.Pelizo

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

for tool in dpkg-buildpackage dh lintian fakeroot; do
  # CI installs the packaging tools first (.ci/run): there a missing one is a fault, not a skip.
  if ! command -v "$tool" >/dev/null && [[ "${CI:-}" == true ]]; then
    fail "$tool is not installed, though .ci/run installs the packaging tools"
  fi
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed; scripts/package.sh installs the packaging tools"
    exit 77
  fi
done

rm -rf "$scratch" && mkdir -p "$scratch"
"$root/scripts/package.sh" "$scratch/deb" >"$scratch/package.log" 2>&1 ||
  { tail -n 30 "$scratch/package.log" >&2; fail "scripts/package.sh (build or lintian)"; }
pass "package built, lintian without errors or warnings"
deb="$(ls "$scratch"/deb/pelizo_*.deb)"

# The layout: the program in a folder of its own below /usr/libexec, a relative link on PATH.
contents="$(dpkg-deb -c "$deb" | awk '{path = $6; if ($7 != "") path = path " " $7 " " $8; print path}')"
grep -qx './usr/bin/pelizo -> ../libexec/pelizo/pelizo' <<<"$contents" ||
  fail "no link /usr/bin/pelizo -> ../libexec/pelizo/pelizo"
for path in ./usr/libexec/pelizo/pelizo "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml" ./usr/share/man/man1/pelizo.1.gz \
            ./usr/share/doc/pelizo/copyright; do
  grep -qx "$path" <<<"$contents" || fail "the package has no $path"
done
outside="$(grep -v -E '^\./(usr(/.*)?)?$' <<<"$contents" || true)"
[[ -z "$outside" ]] || fail "files outside /usr: $(tr '\n' ' ' <<<"$outside")"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in qt6-qpa-plugins fonts-ipafont-gothic libqt6widgets6; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
pass "layout below /usr, the window system plugins and a Japanese font among the dependencies"

# Removing the package leaves a class ranking that a teacher placed beside the program, and
# says so; without one it says nothing.
dpkg-deb -e "$deb" "$scratch/control"
[[ -x "$scratch/control/postrm" ]] || fail "the package has no postrm"
fake_root="$scratch/root"
mkdir -p "$fake_root/usr/libexec/pelizo"
said="$(DPKG_ROOT="$fake_root" sh "$scratch/control/postrm" remove)"
[[ -z "$said" ]] || fail "the removal spoke of a class ranking that is not there: $said"
: >"$fake_root/usr/libexec/pelizo/48216.rnk"
said="$(DPKG_ROOT="$fake_root" sh "$scratch/control/postrm" remove)"
[[ "$said" == *"kept the class ranking /usr/libexec/pelizo/48216.rnk"* ]] ||
  fail "the removal did not say that it kept the class ranking: $said"
[[ -f "$fake_root/usr/libexec/pelizo/48216.rnk" ]] || fail "the removal took the class ranking"
said="$(DPKG_ROOT="$fake_root" sh "$scratch/control/postrm" upgrade)"
[[ -z "$said" ]] || fail "an upgrade spoke of the class ranking: $said"
pass "removing the package keeps a class ranking beside the program and says so"

unpacked="$scratch/unpacked"
dpkg-deb -x "$deb" "$unpacked"
program="$unpacked/usr/libexec/pelizo/pelizo"
if readelf -S -W "$program" | grep -E -q '\.(symtab|debug_)'; then fail "the program is not stripped"; fi
report="$(desktop-file-validate "$unpacked/usr/share/applications/$id.desktop" 2>&1)" ||
  fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
# On PATH in every session, the package's program is named by its name, as Debian names them.
for key in Exec TryExec; do
  grep -qx "$key=pelizo" "$unpacked/usr/share/applications/$id.desktop" ||
    fail "the packaged desktop entry lacks $key=pelizo"
done
pass "the packaged program stripped, its desktop entry valid without hints"

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null ||
   ! command -v import >/dev/null; then
  echo "ok: (xvfb-run, xdotool or imagemagick missing: the packaged program was not started)"
  exit 0
fi
# The unpacked folder is writable, as the installed one is for root: the packaged program
# still keeps the player's records in the data folder, made only by the first save, and
# clears (初期化) the player's own file there. The home folder's name ends in a Latin-1 "é",
# a byte that is not UTF-8: the records go to that very folder.
home="$scratch/home"$'\xe9'
data="$home/.local/share/pelizo"
records="$data/48216.rnk"
mkdir -p "$home"
run_program() {  # script [argument]
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_CACHE_HOME="$home/.cache" \
    PELIZO_SMOKE_PROGRAM="$program" \
    xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$here/$1" "${@:2}" </dev/null
}
run_program clear-records.sh || fail "the packaged program did not clear its records"
[[ ! -e "$home/.local" ]] || fail "初期化 of lists never saved made $(find "$home" -mindepth 1 | head -n 1)"
run_program records-at-first-save.sh "$data" || fail "no record saved with the packaged program"
[[ -f "$records" && "$(stat -c %s "$records")" == 960 ]] || fail "no 960-byte $records"
for folder in "$home/.local" "$home/.local/share" "$data"; do
  [[ "$(stat -c %a "$folder")" == 700 ]] || fail "$folder is not the player's alone"
done
[[ "$(head -c 10 "$records" | tr -d '\0')" == hana ]] || fail "the name hana is not the first record"
[[ ! -e "$unpacked/usr/libexec/pelizo/48216.rnk" ]] || fail "a ranking file appeared beside the program"
pass "the packaged program keeps the records in ~/.local/share/pelizo, made by the first save"
run_program clear-records.sh || fail "the packaged program did not clear its records"
[[ "$(stat -c %s "$records")" == 960 && -z "$(tr -d '\0' <"$records")" ]] ||
  fail "初期化 left $records with records in it"
pass "the packaged program clears the player's records"
