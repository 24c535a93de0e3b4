#!/usr/bin/env bash
# End-to-end test of an installed Kelmora, driven as a user would drive it.
#
#   tests/e2e/run.sh <build folder>
#
# Installs the build into a temporary prefix owned by root, then runs the
# installed programs as an unprivileged user with a fresh HOME, from the
# root folder, with nothing else set: kelmora-cli, a small C program built
# against libzelt through pkg-config, and the window under its own Xvfb,
# typed into and clicked with real X input events (xdotool). It checks the
# screen by probing pixels of screenshots, and at the end that the installed
# prefix is byte for byte what was installed (the data folder is read-only).
# As root it also prints from the preview to a CUPS-PDF queue of a CUPS
# server of its own (tests/print/private_cupsd.sh), the user's default
# printer; where CUPS cannot start, the print step alone is skipped.
#
# As root (CI) the user "kelmora-e2e" is created when missing; as any other
# user the script runs as that user and makes the prefix read-only instead.
#
# Adding a step
# -------------
# 1. Write a function `step_<name>` below the others. A step starts where
#    the previous one left off (the window steps share one running program)
#    and uses the helpers: `as_user CMD...` (run as the test user, in its
#    environment), `click_design X Y` (click at a point of the window design,
#    in the 640-wide design coordinates that the program scales to the
#    screen), `type_into X Y TEXT` (click a field, select all, type),
#    `key KEYS...`, `screenshot NAME` (NAME.png in $shots, kept when a step
#    fails), `pixel_design PNG X Y` (the colour there, "r,g,b"),
#    `spread_design PNG X Y W H` (0 for a plain area, more with text),
#    `brightness_design PNG X Y W H` (the mean, 0 black to 255 white),
#    `wait_until SECONDS CMD...`, `visible_windows`, `only_the_main_window`
#    (no message box is open), `click_dialog X Y` (a point of the settings
#    dialog's own design, once `step_settings` has found it) and
#    `fail MESSAGE`.
#    A step that needs something the machine may lack (a CUPS server) says
#    so with `skip MESSAGE` and returns; the others run on.
# 2. Add its name to STEPS, in the order it must run.
# The script stops at the first failing step and prints its name; the
# screenshots of the run stay in the folder it names (with KELMORA_E2E_KEEP=1
# they stay after a passing run too).
set -euo pipefail

STEPS=(install desktop_entry library cli page_pdf printer start living music settings calculate save board
  preview print preview_close quit people wrong_type read_only)

build=$(cd "${1:?usage: tests/e2e/run.sh <build folder>}" && pwd)
user=kelmora-e2e
work=$(mktemp -d /tmp/kelmora-e2e.XXXXXX)
chmod 755 "$work"
prefix=$work/prefix
home=$work/home
display_pid=
program_pid=
current_step=
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/print/private_cupsd.sh
. "$here/../print/private_cupsd.sh"
printer_ready=
printer_missing=
home_before= # the test user's home in the user database, while the run lends it its own

log() { printf 'e2e: %s\n' "$*"; }
fail() {
  printf 'e2e: FAILED in step %s: %s\n' "$current_step" "$*" >&2
  exit 1
}
skip() { printf 'e2e: SKIPPED step %s: %s\n' "$current_step" "$*"; }

cleanup() {
  local status=$?
  set +e
  for pid in $program_pid $display_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  private_cupsd_stop
  [ -n "$home_before" ] && usermod -d "$home_before" "$user"
  if [ "$status" -eq 0 ] && [ -z "${KELMORA_E2E_KEEP:-}" ]; then
    chmod -R u+w "$work" 2>/dev/null || true # a prefix made read-only
    rm -rf "$work"
  else
    log "the screenshots and logs of this run are in $work"
  fi
}
trap cleanup EXIT

# --- the user -------------------------------------------------------------

if [ "$(id -u)" -eq 0 ]; then
  if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  fi
  # setpriv runs the command in its own place (runuser would fork and keep
  # a parent that does not pass signals on), so a process is ended by its id.
  run_as=(setpriv --reuid="$user" --regid="$user" --init-groups --)
else
  user=$(id -un)
  run_as=()
fi
shots=$work/shots
mkdir -p "$home" "$shots"
chown "$user" "$home" "$shots"

# The test user's whole environment: a fresh HOME and the display (set into
# the caller's `environment`).
user_env() {
  environment=(env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="${DISPLAY_NAME:-}"
    XDG_RUNTIME_DIR="$work/runtime")
}
as_user() {
  local environment
  user_env
  (cd / && exec "${run_as[@]}" "${environment[@]}" "$@")
}
# Starts CMD as the test user in the background, output to OUT and ERR; the
# command replaces the subshell, so $started_pid is its own id.
start_as_user() {
  local out=$1 err=$2 environment
  shift 2
  user_env
  (cd / && exec "${run_as[@]}" "${environment[@]}" "$@") >"$out" 2>"$err" &
  started_pid=$!
}

# --- screen helpers -------------------------------------------------------

screen_size=1280x1024
scale=$((${screen_size%x*} / 640)) # the program scales its windows by screen width / 640
to_screen() { awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s + 0.5 }'; }

click_design() {
  as_user xdotool mousemove --sync "$(to_screen "$1")" "$(to_screen "$2")" click 1
}
key() { as_user xdotool key --delay 30 "$@"; }
type_into() {
  click_design "$1" "$2"
  key ctrl+a
  as_user xdotool type --delay 30 "$3"
}
screenshot() { as_user import -window root "$shots/$1.png"; }
pixel_design() {
  convert "$1" -crop "1x1+$(to_screen "$2")+$(to_screen "$3")" -depth 8 \
    -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}
# How much the colours of a design rectangle vary (0 for a plain area, more
# where there is text or a picture): 1000 x their standard deviation.
spread_design() {
  convert "$1" -crop "$(to_screen "$4")x$(to_screen "$5")+$(to_screen "$2")+$(to_screen "$3")" \
    -format '%[fx:int(1000*standard_deviation)]' info:
}
# The mean brightness of a design rectangle, 0 (black) to 255 (white).
brightness_design() {
  convert "$1" -crop "$(to_screen "$4")x$(to_screen "$5")+$(to_screen "$2")+$(to_screen "$3")" \
    -colorspace gray -format '%[fx:int(255*mean)]' info:
}
# The visible windows that have a name, a line each: "name WIDTHxHEIGHT".
# A message box is a window of its own, also named Kelmora, but small.
visible_windows() {
  local id name
  for id in $(as_user xdotool search --onlyvisible --name '' 2>/dev/null); do
    name=$(as_user xdotool getwindowname "$id" 2>/dev/null) || continue
    [ -n "$name" ] || continue
    eval "$(as_user xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
    echo "$name ${WIDTH}x${HEIGHT}"
  done
}
only_the_main_window() { [ "$(visible_windows)" = "Kelmora $screen_size" ]; }
wait_until() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

# How many pixels of a design rectangle have exactly the colour "r,g,b".
count_colour_design() {
  convert "$1" -crop "$(to_screen "$4")x$(to_screen "$5")+$(to_screen "$2")+$(to_screen "$3")" \
    -depth 8 txt:- | grep -c "srgb($6)" || true
}

# --- steps ----------------------------------------------------------------

step_install() {
  cmake --install "$build" --prefix "$prefix" >"$work/install.log"
  chown -R root:root "$prefix" 2>/dev/null || chmod -R a-w "$prefix"
  for f in bin/kelmora bin/kelmora-cli lib/libzelt.so lib/kelmora/kelmora-sound.so \
    lib/kelmora/kelmora-cli-qt.so \
    lib/pkgconfig/zelt.pc include/zelt/zelt.h \
    share/kelmora/kelmora.res share/kelmora/kelmora-data.res share/kelmora/Music.set \
    share/kelmora/Plovorn.HLP share/applications/kelmora.desktop \
    share/icons/hicolor/scalable/apps/kelmora.svg share/icons/hicolor/48x48/apps/kelmora.png; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
  done
  [ -d "$prefix/share/kelmora/Bmp" ] || fail "not installed: the pictures folder"
  readelf -d "$prefix/lib/libzelt.so" | grep -q 'SONAME.*libzelt\.so\.[0-9]' ||
    fail "libzelt.so has no versioned SONAME"
  (cd "$prefix" && find . -type f -exec sha256sum {} + | sort -k2) >"$work/installed.sha256"
}

step_desktop_entry() {
  desktop-file-validate "$prefix/share/applications/kelmora.desktop" ||
    fail "desktop-file-validate refuses the entry"
  grep -q '^Exec=kelmora$' "$prefix/share/applications/kelmora.desktop" || fail "Exec is not kelmora"
}

step_library() {
  cat >"$work/leap.c" <<'EOF'
#include <stdio.h>
#include <zelt/zelt.h>
int main(void) { printf("%d\n", (int)IsLeapMonth(1, 2023, 2)); return 0; }
EOF
  local flags
  flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs zelt)
  # shellcheck disable=SC2086  # pkg-config's flags are words
  cc -std=c11 -o "$work/leap" "$work/leap.c" $flags -Wl,-rpath,"$prefix/lib"
  # Lunar 2023 has a leap second month.
  [ "$(as_user "$work/leap")" = 1 ] || fail "libzelt through pkg-config: IsLeapMonth(1, 2023, 2) is not 1"
}

step_cli() {
  local out
  out=$(as_user "$prefix/bin/kelmora-cli" chart --name 张三 --solar 1975-8-23 --hour 5 --male)
  grep -q '辛丑' <<<"$out" || fail "kelmora-cli chart: no day pillar 辛丑 in: $out"
  as_user "$prefix/bin/kelmora-cli" reading --solar 1975-8-23 --hour 5 --male \
    >"$work/reading.txt" 2>"$work/reading.err" || fail "kelmora-cli reading failed"
  if grep -q '找不到资源文件' "$work/reading.err"; then
    fail "kelmora-cli did not find the installed resource library"
  fi
  grep -q '【性格】' "$work/reading.txt" || fail "kelmora-cli reading: no character section"
  # A fresh account (the window never ran): the installer's values stand in
  # for the settings, so the reading is the real one, and nothing is written.
  grep -q '【布局】' "$work/reading.txt" || fail "kelmora-cli on a fresh account: no palace chart"
  [ "$(sed -n '/【性格】/,/【爱情】/p' "$work/reading.txt" | grep -c '^    ')" -ge 2 ] ||
    fail "kelmora-cli on a fresh account: only the default character text"
  [ ! -e "$home/.config/kelmora" ] || fail "kelmora-cli wrote the settings"
}

# The page as the command line writes it: a PDF whose text holds the
# person's header line.
header_line='姓名：张三 性别：男 星座：处女座 属相：兔 骨重：三两六钱'
without_blanks() { tr -d ' \n\r\f'; }
holds_header() { pdftotext "$1" - 2>/dev/null | without_blanks | grep -qF "$(without_blanks <<<"$header_line")"; }

step_page_pdf() {
  as_user "$prefix/bin/kelmora-cli" page --name 张三 --solar 1975-8-23 --hour 5 --male \
    --pdf "$home/page.pdf" >"$work/page.log" 2>&1 || fail "kelmora-cli page failed: $(tail -3 "$work/page.log")"
  [ "$(pdfinfo "$home/page.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "kelmora-cli page: not one page"
  holds_header "$home/page.pdf" || fail "kelmora-cli page: the PDF's text has no header line: $header_line"
}

# A CUPS server of the run's own with a CUPS-PDF queue, the user's default
# printer through a client.conf in the user's HOME, set up before the
# program starts (a program reads client.conf once). CUPS-PDF writes a
# job into HOME/PDF of the job's owner as the user database names it, so
# the test user's home there is the run's own HOME until the end.
step_printer() {
  local status=0
  private_cupsd_start "$work/cups" || status=$?
  if [ "$status" -eq 77 ]; then
    printer_missing="no printing: $cups_skip_reason" # said by the print step
    return
  fi
  [ "$status" -eq 0 ] || fail "the CUPS server for printing could not be set up"
  home_before=$(getent passwd "$user" | cut -d: -f6)
  usermod -d "$home" "$user" || fail "usermod could not lend the run's HOME to $user"
  mkdir -p "$home/.cups"
  echo "ServerName $cups_socket" >"$home/.cups/client.conf"
  chown -R "$user" "$home/.cups"
  [ "$(as_user lpstat -d)" = "system default destination: kelmora-pdf" ] ||
    fail "the CUPS-PDF queue is not the user's default printer"
  printer_ready=1
}

step_start() {
  mkdir -p "$work/runtime"
  chown "$user" "$work/runtime"
  chmod 700 "$work/runtime"
  local fd_file=$work/display
  start_as_user "$fd_file" "$work/xvfb.log" Xvfb -displayfd 1 -screen 0 "${screen_size}x24" -nolisten tcp
  display_pid=$started_pid
  wait_until 20 test -s "$fd_file" || fail "Xvfb did not start"
  DISPLAY_NAME=:$(head -n1 "$fd_file")

  # SDL's disk writer is the sound device: the music it plays lands in a file.
  start_as_user "$work/kelmora.log" "$work/kelmora.err" env SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$work/runtime/music.raw" "$prefix/bin/kelmora"
  program_pid=$started_pid
  wait_until 30 eval 'visible_windows | grep -qx "Kelmora $screen_size"' ||
    fail "no full-screen window named Kelmora: $(visible_windows | tr '\n' ' ')"
  sleep 2
  screenshot started
  only_the_main_window || fail "a message at start: $(visible_windows | tr '\n' ' ')"
  # The top bar's blue, painted at the scaled place of the design.
  [ "$(pixel_design "$shots/started.png" 300 16)" = "157,163,200" ] ||
    fail "the top bar is not painted where it belongs"
  [ "$(pixel_design "$shots/started.png" 625 75)" = "196,200,221" ] || fail "no entry panel"
  [ -f "$home/.config/kelmora/registry.reg" ] || fail "no settings file in the user's folder"
  [ -f "$home/.local/share/kelmora/Music.set" ] || fail "no playlist in the user's folder"
  grep -q "$home/.local/share/kelmora/Music.set" "$home/.config/kelmora/registry.reg" ||
    fail "MusicList does not name the user's playlist"
}

# The living main window: the background tiles and the emblem in the picture
# area, and the status text moving. Two screenshots half a second apart
# differ in the status bar (the bottom of the screen) and not in the picture
# area above it (the entry panel has a blinking caret).
step_living() {
  screenshot living1
  sleep 0.5
  screenshot living2
  [ "$(pixel_design "$shots/living1.png" 10 200)" != "192,192,192" ] ||
    fail "the picture area shows the plain colour, not the background tiles"
  [ "$(spread_design "$shots/living1.png" 266 220 100 100)" -gt 100 ] ||
    fail "no emblem in the middle of the picture area"
  local width=${screen_size%x*} height=${screen_size#*x} bar
  bar=$(to_screen 21)
  differing() { # crop geometry -> pixels that differ between the two shots
    compare -metric AE "$shots/living1.png[$1]" "$shots/living2.png[$1]" null: 2>&1 | cut -d' ' -f1
  }
  [ "$(differing "${width}x$((bar - 4))+0+$((height - bar + 2))")" -gt 0 ] ||
    fail "the status text does not move"
  local top
  top=$(to_screen 106)
  [ "$(differing "${width}x$((height - bar - 2 - top))+0+${top}")" = 0 ] ||
    fail "the picture area changed in half a second"
}

# The music: the installed program loads its sound back end once its window
# is on screen and plays the first tune of its playlist, a MIDI file through
# FluidSynth, into the disk writer's file; the samples are not silence.
step_music() {
  wait_until 30 eval '[ "$(stat -c %s "$work/runtime/music.raw" 2>/dev/null || echo 0)" -gt 400000 ]' ||
    fail "no music was played: $(cat "$work/kelmora.err")"
  local loudest
  loudest=$(od -An -v -td2 -N 400000 "$work/runtime/music.raw" |
    awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }')
  [ "$loudest" -gt 500 ] || fail "the music is silence (loudest sample $loudest)"
}

# The settings dialog is centred on the main window; its controls are clicked
# at points of its own design (420 × 233, the tab bar included), scaled like
# every window.
dialog_x=0
dialog_y=0
click_dialog() {
  as_user xdotool mousemove --sync "$((dialog_x + $(to_screen "$1")))" \
    "$((dialog_y + $(to_screen "$2")))" click 1
}

step_settings() {
  click_design 460 16 # 设置
  wait_until 20 eval 'visible_windows | grep -q "^设置 "' ||
    fail "设置 opened no dialog: $(visible_windows | tr '\n' ' ')"
  local X Y
  eval "$(as_user xdotool search --onlyvisible --name '^设置$' getwindowgeometry --shell |
    grep -E '^(X|Y)=')"
  dialog_x=$X dialog_y=$Y
  screenshot settings
  click_dialog 150 100 # into the dialog: the background preview
  key ctrl+shift+Tab ctrl+shift+Tab # 花边, before the last tab 显示, with or without the music tab
  sleep 1
  click_dialog 92 52 # the border box
  key Down Down Down Down Return # 花边五
  sleep 1
  screenshot settings_border
  click_dialog 353 46 # 生效
  click_dialog 353 74 # 返回
  wait_until 20 only_the_main_window ||
    fail "返回 did not close the dialog: $(visible_windows | tr '\n' ' ')"
  grep -q '"Border"="4"' "$home/.config/kelmora/registry.reg" || fail "花边五 was not stored"
}

step_calculate() {
  # The fields' centres in the design: the entry panel starts at y = 33.
  type_into 102 56 张三
  type_into 74 86 1975
  type_into 166 86 8
  type_into 247 86 23
  type_into 323 86 5
  screenshot typed
  click_design 552 68  # 推算
  result_shown() {
    screenshot calculated
    # The result window's blue panel where the entry panel was, and text in
    # the reading below its tabs.
    [ "$(pixel_design "$shots/calculated.png" 625 75)" = "157,163,200" ] &&
      [ "$(spread_design "$shots/calculated.png" 0 115 600 100)" -gt 50 ]
  }
  wait_until 20 result_shown || fail "no result window after 推算"
  only_the_main_window || fail "a message after 推算: $(visible_windows | tr '\n' ' ')"
}

# 保存 under 返回 keeps the person shown in 档案, the user's own SQLite file,
# and says so in one message box.
people_db() { echo "$home/.local/share/kelmora/people.db"; }
step_save() {
  [ ! -e "$(people_db)" ] || fail "the people file was made before its first use"
  click_design 578 90 # 保存
  # The list is read whole first: grep -q leaving early would end the
  # listing with SIGPIPE, a failure under pipefail.
  a_box_over_the_main_window() {
    local windows
    windows=$(visible_windows)
    grep -qx "Kelmora $screen_size" <<<"$windows" && [ "$(grep -c '^Kelmora ' <<<"$windows")" = 2 ]
  }
  wait_until 20 a_box_over_the_main_window || fail "保存 said nothing: $(visible_windows | tr '\n' ' ')"
  screenshot saved
  local box
  box=$(as_user xdotool search --onlyvisible --name '^Kelmora$' | while read -r id; do
    eval "$(as_user xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH)=')"
    [ "$WIDTH" != "${screen_size%x*}" ] && echo "$id"
  done | head -n1)
  as_user xdotool windowfocus --sync "$box" key Return
  wait_until 20 only_the_main_window || fail "the message of 保存 did not close"
  local listed
  listed=$(as_user "$prefix/bin/kelmora-cli" people list --json)
  [ "$(wc -l <<<"$listed")" = 1 ] && grep -q '"name":"张三","male":1,"lunar":0,"leap":0,"y":1975,"m":8,"d":23,"hour":5' <<<"$listed" ||
    fail "保存 did not keep 张三 as entered: $listed"
}

# The 布局 tab: the palace board beside the chart text, with the chart's
# timing. Whatever the date, one 大限 is current for a birth of 1975: its
# cell is framed in amber and its entry in the strip below the ring has a
# warm ground; the 小限 tag is green.
step_board() {
  click_design 544 127 # 布局
  board_shown() {
    screenshot board
    [ "$(count_colour_design "$shots/board.png" 260 115 375 355 255,236,200)" -gt 200 ] &&
      [ "$(count_colour_design "$shots/board.png" 260 115 375 355 222,128,0)" -gt 100 ] &&
      [ "$(count_colour_design "$shots/board.png" 260 115 375 355 20,120,80)" -gt 20 ]
  }
  wait_until 10 board_shown || fail "no board with its 大限 strip and marks in the 布局 tab"
  click_design 60 127 # back to 性格
}

# The preview in the result window's place: the teal box with the paper at
# its left, light paper, and the border's strip across its top darker. It
# draws the page that kelmora-cli draws from the same settings: its border
# strips name the border chosen in 设置.
step_preview() {
  as_user "$prefix/bin/kelmora-cli" page --solar 1975-8-23 --hour 5 --male --ops \
    >"$work/page-ops.txt" || fail "kelmora-cli page --ops failed"
  grep -q '"name":"ln51"' "$work/page-ops.txt" && grep -q '"name":"ln52"' "$work/page-ops.txt" ||
    fail "the page is not drawn with the border 花边五"
  click_design 578 22 # 预览
  preview_shown() {
    screenshot preview
    [ "$(pixel_design "$shots/preview.png" 500 300)" = "0,128,128" ] &&
      [ "$(brightness_design "$shots/preview.png" 10 200 10 10)" -gt 230 ] &&
      [ "$(brightness_design "$shots/preview.png" 35 58 340 8)" -lt 200 ] &&
      [ "$(spread_design "$shots/preview.png" 35 58 340 8)" -gt 150 ]
  }
  wait_until 20 preview_shown || fail "no preview with its paper after 预览"
  only_the_main_window || fail "a message over the preview: $(visible_windows | tr '\n' ' ')"
}

# 打印 sends one job, "命运内容", to the default printer; CUPS-PDF makes a
# PDF of one page of it with the border. It turns text into outlines, so
# the header line is read from the document CUPS received.
step_print() {
  if [ -z "$printer_ready" ]; then
    skip "$printer_missing"
    return
  fi
  click_design 489 17 # 打印 of the preview
  lp_status() { CUPS_SERVER=$cups_socket lpstat "$@" 2>/dev/null; }
  printed() { [ -z "$(lp_status -o)" ] && [ -n "$(lp_status -W completed -o)" ]; }
  wait_until 60 printed || fail "no job finished after 打印: $(lp_status -o) $(tail -3 "$work/cups/log/error_log")"
  only_the_main_window || fail "a message after 打印: $(visible_windows | tr '\n' ' ')"
  [ "$(lp_status -W completed -o | wc -l)" = 1 ] || fail "not one job: $(lp_status -W completed -o)"
  grep -q "^kelmora-pdf $user .* 命运内容 " "$work/cups/log/page_log" ||
    fail "the job is not the user's \"命运内容\" on kelmora-pdf: $(cat "$work/cups/log/page_log")"
  local pdfs documents
  mapfile -t pdfs < <(find "$home/PDF" -name '*.pdf' 2>/dev/null)
  [ "${#pdfs[@]}" = 1 ] || fail "not one PDF from CUPS-PDF in $home/PDF: ${pdfs[*]}"
  [ "$(pdfinfo "${pdfs[0]}" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the printed PDF has not one page"
  pdftoppm -r 96 -gray -singlefile -png "${pdfs[0]}" "$shots/printed"
  local page=$shots/printed.png
  [ "$(convert "$page" -format '%w' info:)" -ge 792 ] || fail "the printed page is not A4 wide"
  white() { [ "$(convert "$page" -crop "1x1+$1+$2" -format '%[fx:int(255*r)]' info:)" -ge 250 ]; }
  white 20 20 || fail "the printed page has background tiles"
  white 400 1000 || fail "the printed paper is not white inside"
  # The top strip, wherever the printable area puts it: a share of its
  # pixels darker than 200 of 255 (per thousand).
  [ "$(convert "$page" -crop 640x80+60+20 -threshold 78.4% -format '%[fx:int(1000*(1-mean))]' info:)" -ge 14 ] ||
    fail "the printed page has no border"
  mapfile -t documents < <(find "$work/cups/spool" -maxdepth 1 -name 'd*')
  [ "${#documents[@]}" = 1 ] || fail "CUPS received not one document: ${documents[*]}"
  holds_header "${documents[0]}" || fail "the printed document has no header line: $header_line"
}

step_preview_close() {
  click_design 576 17 # 返回 of the preview
  result_back() {
    screenshot preview_closed
    [ "$(pixel_design "$shots/preview_closed.png" 625 75)" = "157,163,200" ] &&
      [ "$(spread_design "$shots/preview_closed.png" 0 115 600 100)" -gt 50 ]
  }
  wait_until 20 result_back || fail "返回 did not close the preview"
}

step_quit() {
  click_design 578 56 # 返回 of the result window
  main_shown() {
    screenshot returned
    [ "$(pixel_design "$shots/returned.png" 610 60)" = "196,200,221" ]
  }
  wait_until 20 main_shown || fail "返回 did not close the result window"
  click_design 592 16 # 退出
  wait_until 20 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "退出 did not end the program"
  program_pid=
  grep -q '"Init"="1"' "$home/.config/kelmora/registry.reg" || fail "the first start was not recorded"
  grep -q '"Sound"=' "$home/.config/kelmora/registry.reg" || fail "the close wrote no settings"
}

# After a restart, 档案 finds the person kept by 保存, and opening it (Enter
# on the chosen row) fills the entry panel and gives the same reading: the
# header and the reading are what 推算 showed before, pixel for pixel.
step_people() {
  start_as_user "$work/kelmora2.log" "$work/kelmora2.err" "$prefix/bin/kelmora"
  program_pid=$started_pid
  wait_until 30 eval 'visible_windows | grep -qx "Kelmora $screen_size"' || fail "the program did not start again"
  sleep 2
  only_the_main_window || fail "a message at start: $(visible_windows | tr '\n' ' ')"
  click_design 394 16 # 档案
  wait_until 20 eval 'visible_windows | grep -q "^档案"' || fail "档案 opened no window: $(visible_windows | tr '\n' ' ')"
  screenshot people
  key Return
  reopened() {
    screenshot reopened
    only_the_main_window && [ "$(pixel_design "$shots/reopened.png" 625 75)" = "157,163,200" ]
  }
  wait_until 20 reopened || fail "opening the person from 档案 showed no result"
  sleep 1
  screenshot reopened
  # The header left of the buttons (one may show the pointer over it) and
  # the tabs with the reading below.
  local region differing
  for region in "$(to_screen 530)x$(to_screen 110)+0+0" \
    "$(to_screen 632)x$(to_screen 310)+0+$(to_screen 110)"; do
    differing=$(compare -metric AE "$shots/calculated.png[$region]" "$shots/reopened.png[$region]" null: 2>&1 | cut -d' ' -f1)
    [ "$differing" = 0 ] || fail "the result opened from 档案 differs from the one calculated ($differing pixels in $region)"
  done
  click_design 578 56 # 返回
  click_design 592 16 # 退出
  wait_until 20 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "退出 did not end the program"
  program_pid=
}

# A setting of a type the program cannot read: one message box that names
# it, then the program ends with status 1, leaving the settings file as it
# was and nothing running.
step_wrong_type() {
  local store=$home/.config/kelmora/registry.reg status=0 box
  cp "$store" "$work/store.kept"
  sed -i 's/^"Sound"=.*/"Sound"=dword:00000001/' "$store"
  local before
  before=$(sha256sum <"$store")
  start_as_user "$work/wrong.log" "$work/wrong.err" "$prefix/bin/kelmora"
  program_pid=$started_pid
  a_message_box() { visible_windows | grep -q '^Kelmora ' && ! only_the_main_window; }
  wait_until 30 a_message_box || fail "no message for a setting of the wrong type"
  screenshot wrong_type
  visible_windows | grep -qx "Kelmora $screen_size" && fail "the main window opened all the same"
  grep -q '"Sound" 应为字符串值' "$work/wrong.err" || fail "the message does not name the value: $(cat "$work/wrong.err")"
  box=$(as_user xdotool search --onlyvisible --name '^Kelmora$' | head -n1)
  as_user xdotool windowfocus --sync "$box" key Return
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
  [ "$(sha256sum <"$store")" = "$before" ] || fail "the settings file was changed"
  pgrep -u "$user" -x kelmora >/dev/null && fail "a kelmora process is left"
  cp "$work/store.kept" "$store"
}

step_read_only() {
  local now
  now=$(cd "$prefix" && find . -type f -exec sha256sum {} + | sort -k2)
  [ "$now" = "$(cat "$work/installed.sha256")" ] || fail "the installed prefix was written to"
}

for step in "${STEPS[@]}"; do
  current_step=$step
  log "$step"
  "step_$step"
done
log "all steps passed"
