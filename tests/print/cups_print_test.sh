#!/usr/bin/env bash
# Prints the preview's page through a real CUPS queue: starts a CUPS server of
# its own (its own folders and socket; the machine's CUPS is not touched) with
# a CUPS-PDF queue as the default printer, runs the printing test against it
# and stops the server. Exits 77 (skipped) only when CUPS cannot start here.
set -uo pipefail
test_binary=$1

skip() {
  echo "SKIP: printing through CUPS not tested: $*"
  exit 77
}

command -v cupsd >/dev/null || skip "cupsd is not installed (Debian package cups)"
command -v lpadmin >/dev/null || skip "lpadmin is not installed (Debian package cups-client)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "CUPS-PDF is not installed (Debian package printer-driver-cups-pdf)"
[ "$(id -u)" -eq 0 ] || skip "the CUPS-PDF backend runs only under a CUPS server started as root"

root=$(mktemp -d /tmp/kelmora-cups.XXXXXX)
cupsd_pid=
cleanup() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

mkdir -p "$root"/{spool/tmp,cache,state,log,ppd}
socket=$root/cups.sock
cat >"$root/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
Browsing No
PreserveJobFiles Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
SystemGroup root
CONF

cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 50); do
  [ -S "$socket" ] && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$socket" ]; then
  cat "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null | tail -5
  skip "cupsd could not start"
fi

export CUPS_SERVER=$socket
lpadmin -p kelmora-pdf -E -v cups-pdf:/ -P "$ppd" || { echo "lpadmin failed"; exit 1; }
lpadmin -d kelmora-pdf || { echo "lpadmin -d failed"; exit 1; }
# Cairo keeps the page's outlines sharp on the way through PostScript.
lpadmin -p kelmora-pdf -o pdftops-renderer-default=pdftocairo

# CUPS-PDF writes into the PDF folder of the job's owner; files that appear
# there during the run are moved to the test's folder. On its way through
# PostScript the text becomes outlines, so the test reads the text from the
# job's document as CUPS received it (kept in the spool folder).
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out=$home/PDF
mkdir -p "$out"
watch=$root/watch
mkdir -p "$watch"
before=$(ls -1 "$out" 2>/dev/null | sort)

( while kill -0 $$ 2>/dev/null; do
    for f in "$out"/*.pdf; do
      [ -e "$f" ] || continue
      name=$(basename "$f")
      if ! grep -qxF "$name" <<<"$before" && [ ! -e "$watch/$name" ]; then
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
