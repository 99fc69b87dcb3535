#!/usr/bin/env bash
# Builds the Debian package from this tree with Debian's own tools (debhelper, see debian/)
# and checks it with lintian. The tree is copied first, so that the package build writes only
# below the output folder.
# Usage: scripts/package.sh [output-dir]   (default build-deb/; the .deb lands there)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-deb}")"
"$root/scripts/install-deps.sh" game package

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
source="$out/pelizo-$version"
rm -rf "$out" && mkdir -p "$source"
# The files of the project, without build folders and records left by a run.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && xargs -0 cp --parents -t "$source")
else
    tar -C "$root" --exclude='./build*' --exclude='*.rnk' -cf - . | tar -C "$source" -xf -
fi

echo "package.sh: building pelizo $version (log: $out/build.log)"
if ! (cd "$source" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
    echo "package.sh: dpkg-buildpackage failed; the end of $out/build.log:" >&2
    tail -n 20 "$out/build.log" >&2
    exit 1
fi
deb="$(ls "$out"/pelizo_"$version"_*.deb)"
echo "package.sh: built $deb"
# Every tag lintian has (info and pedantic too) is listed; errors and warnings fail.
lintian --info --display-info --pedantic --fail-on error,warning "$out"/pelizo_"$version"_*.changes
echo "package.sh: lintian found no errors or warnings"
