#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG (run by hand after editing the SVG).
# The PNGs are kept in the repository, so that neither the build nor the program needs an SVG
# renderer: the window icon is read from them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
svg="$here/io.github.pelizo.Pelizo.svg"
for size in 16 24 32 48 64 128 256; do
  # The SVG is drawn at 128 px for 96 dots per inch.
  density=$(( 96 * size / 128 ))
  convert -background none -density "$density" "$svg" -resize "${size}x${size}" \
    -depth 8 -define png:exclude-chunks=date,time -strip "$here/icons/pelizo-$size.png"
done
