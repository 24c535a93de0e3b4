# shellcheck shell=bash
# A CUPS server of a test's own, sourced by the tests that print: its own
# folders and socket under a folder the caller names (the machine's CUPS is
# not touched), with one CUPS-PDF queue, "kelmora-pdf", as the default
# printer. Clients reach it through CUPS_SERVER=$cups_socket.
#
#   private_cupsd_start FOLDER   0 when running; 77 with $cups_skip_reason
#                                where CUPS cannot start here; 1 on a fault
#   private_cupsd_stop           ends the server by its id (safe to repeat)
#
# The jobs CUPS received stay in FOLDER/spool (their documents are the
# files d*), the server's log in FOLDER/log.

cups_pid=
cups_socket=
cups_skip_reason=

private_cupsd_start() {
  local root=$1
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  command -v cupsd >/dev/null || { cups_skip_reason="cupsd is not installed (Debian package cups)"; return 77; }
  command -v lpadmin >/dev/null ||
    { cups_skip_reason="lpadmin is not installed (Debian package cups-client)"; return 77; }
  [ -f "$ppd" ] || { cups_skip_reason="CUPS-PDF is not installed (Debian package printer-driver-cups-pdf)"; return 77; }
  [ "$(id -u)" -eq 0 ] ||
    { cups_skip_reason="the CUPS-PDF backend runs only under a CUPS server started as root"; return 77; }

  mkdir -p "$root"/{spool/tmp,cache,state,log}
  cups_socket=$root/cups.sock
  cat >"$root/cupsd.conf" <<CONF
Listen $cups_socket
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
  cups_pid=$!
  local _
  for _ in $(seq 50); do
    [ -S "$cups_socket" ] && break
    kill -0 "$cups_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$cups_socket" ]; then
    cat "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null | tail -5 >&2
    private_cupsd_stop
    cups_skip_reason="cupsd could not start"
    return 77
  fi
  # lpadmin's notes (printer drivers are deprecated) go to the log; its
  # errors are shown.
  {
    CUPS_SERVER=$cups_socket lpadmin -p kelmora-pdf -E -v cups-pdf:/ -P "$ppd" &&
      CUPS_SERVER=$cups_socket lpadmin -d kelmora-pdf &&
      # Cairo keeps the page's outlines sharp on the way through PostScript.
      CUPS_SERVER=$cups_socket lpadmin -p kelmora-pdf -o pdftops-renderer-default=pdftocairo
  } 2>"$root/log/lpadmin.log" || {
    cat "$root/log/lpadmin.log" >&2
    echo "lpadmin could not set up the CUPS-PDF queue" >&2
    return 1
  }
}

private_cupsd_stop() {
  if [ -n "$cups_pid" ]; then
    kill "$cups_pid" 2>/dev/null && wait "$cups_pid" 2>/dev/null
    cups_pid=
  fi
  return 0
}
