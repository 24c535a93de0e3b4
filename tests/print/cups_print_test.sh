#!/usr/bin/env bash
# Prints the preview's page through a real CUPS queue: starts a CUPS server of
# its own (its own folders and socket; the machine's CUPS is not touched) with
# a CUPS-PDF queue as the default printer, runs the printing test against it
# and stops the server. Exits 77 (skipped) only when CUPS cannot start here.
set -uo pipefail
test_binary=$1

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/print/private_cupsd.sh
. "$here/private_cupsd.sh"

root=$(mktemp -d /tmp/kelmora-cups.XXXXXX)
cleanup() {
  private_cupsd_stop
  rm -rf "$root"
}
trap cleanup EXIT

private_cupsd_start "$root"
case $? in
  0) ;;
  77)
    echo "SKIP: printing through CUPS not tested: $cups_skip_reason"
    exit 77
    ;;
  *) exit 1 ;;
esac
export CUPS_SERVER=$cups_socket

# CUPS-PDF writes into the PDF folder of the job's owner; files that appear
# there during the run are moved to the test's folder. On its way through
# PostScript the text becomes outlines, so the test reads the text from the
# job's document as CUPS received it (kept in the spool folder).
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$home/PDF
mkdir -p "$out"
watch=$root/watch
mkdir -p "$watch"
# A file of an earlier run may carry the same name (each private server
# numbers its jobs from 1), so only files written after this mark are ours.
start_mark=$root/start-mark
touch "$start_mark"

( while kill -0 $$ 2>/dev/null; do
    for f in "$out"/*.pdf; do
      [ -e "$f" ] || continue
      name=$(basename "$f")
      if [ "$f" -nt "$start_mark" ] && [ ! -e "$watch/$name" ]; then
        # Moved once CUPS-PDF has finished writing it.
        size=-1
        while [ "$size" != "$(stat -c %s "$f")" ] || [ "$size" -eq 0 ]; do
          size=$(stat -c %s "$f")
          sleep 1
        done
        cp "$f" "$watch/$name.part" && mv "$watch/$name.part" "$watch/$name" && rm -f "$f"
      fi
    done
    sleep 0.2
  done ) &
mover=$!

KELMORA_CUPS_PDF_DIR=$watch KELMORA_CUPS_SPOOL_DIR=$root/spool "$test_binary" --gtest_filter='ViewForm.PrintsOnePageThroughCups'
status=$?
kill "$mover" 2>/dev/null
wait "$mover" 2>/dev/null
if [ $status -ne 0 ]; then
  tail -20 "$root/log/error_log" 2>/dev/null
fi
exit $status
