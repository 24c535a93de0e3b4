#!/bin/sh
# The committed pictures are what the picture generator draws now: it draws
# them all into a folder of its own and each is compared byte for byte.
#   pictures_drawn.sh <kelmora-draw-pictures> <resources/pictures>
set -eu
generator=$1
committed=$2
drawn=$(mktemp -d /tmp/kelmora-pictures.XXXXXX)
trap 'rm -rf "$drawn"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" "$drawn" >/dev/null
status=0
for picture in "$committed"/*.bmp; do
  name=$(basename "$picture")
  if ! cmp -s "$picture" "$drawn/$name"; then
    echo "$name is not what the generator draws: draw the pictures again" \
      "(kelmora-draw-pictures resources/pictures) and commit them"
    status=1
  fi
done
exit $status
