#!/bin/sh
# Renders the program's icon at the sizes of the desktop's icon theme. The
# PNGs are kept in the repository; run this after changing kelmora.svg
# (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" kelmora.svg -o "kelmora-$size.png"
done
