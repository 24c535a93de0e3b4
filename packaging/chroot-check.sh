#!/usr/bin/env bash
# Tries the Debian packages of scripts/package on a fresh Debian 12, as a new
# user would, in a chroot (as root):
#   packaging/chroot-check.sh [package folder [work folder]]
# The package folder defaults to build-package; the work folder to
# <package folder>/chroot-check, which holds everything the check writes:
#   base/         a minimal Debian 12 made by debootstrap, kept for the next run
#   root/         this run's copy of base/, where the packages are tried
#   log           all the check printed
#   started.png   the screen with the program's window, beside the log
# The steps:
# 1. kelmora and libzelt<major> go into the pristine system without
#    recommended packages: every library of the programs is found, the loader
#    knows libzelt, OpenCC's data and the Latin and traditional faces are
#    there, kelmora-cli answers, the -dbgsym packages hold the debug files of
#    the installed binaries; `apt-get remove` leaves no package in
#    state "rc" and no file of theirs;
# 2. kelmora is installed again and the command of its desktop entry is
#    started as a user, on an Xvfb of the host with a free display number:
#    the one window "Kelmora" shows, without a message; the purge leaves the
#    system as it was but for the user's own files;
# 3. libzelt-dev alone, without kelmora: a small C program builds with
#    `pkg-config zelt` and runs; the purge leaves none of their files.
# Not part of the test command: it downloads Debian from its archive
# ($KELMORA_DEBIAN_MIRROR, default http://deb.debian.org/debian).
set -euo pipefail
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
debs=$(realpath "${1:-$root_dir/build-package}")
work=$(realpath -m "${2:-$debs/chroot-check}")
mirror=${KELMORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "chroot check: run as root (chroot and mount need it)" >&2; exit 1; }

pick() { # name pattern -> the one package file of the folder
  local found=("$debs"/$1)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || {
    echo "chroot check: expected one $1 in $debs (scripts/package makes them)" >&2
    exit 1
  }
  echo "${found[0]}"
}
program_deb=$(pick 'kelmora_*.deb')
library_deb=$(pick 'libzelt[0-9]*_*.deb')
dev_deb=$(pick 'libzelt-dev_*.deb')
dbgsym_debs=("$debs"/kelmora-dbgsym_*.ddeb "$debs"/libzelt[0-9]*-dbgsym_*.ddeb)
library=$(basename "${library_deb%%_*}")

"$root_dir/scripts/install-deps" chroot
mkdir -p "$work"
exec > >(tee "$work/log") 2>&1
echo "chroot check: in $work"

base=$work/base
system=$work/root
# Mounts inside the system, newest last; every one is taken down at the end.
mounted=()
unmount_all() {
  local i m try status=0
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    m=${mounted[i]}
    for try in 1 2 3 4 5 6 7 8 9 10; do
      mountpoint -q "$m" || break
      umount -R "$m" 2>"$work/umount.err" && break
      # A process of the chroot that is still closing keeps a mount busy.
      grep -q busy "$work/umount.err" || break
      sleep "$try"
    done
    if mountpoint -q "$m"; then
      echo "chroot check: FAILED to unmount $m:" "$(cat "$work/umount.err")" >&2
      status=1
    fi
  done
  mounted=()
  return $status
}
# Processes whose root is the chroot: the program, Xvfb, apt's helpers.
end_chroot_processes() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$system" ] && kill "${p#/proc/}" 2>/dev/null
  done
  sleep 1
  return 0
}
xvfb_pid=
end_xvfb() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
finish() {
  local status=$?
  end_chroot_processes
  end_xvfb
  unmount_all || status=1
  if [ $status -ne 0 ]; then
    echo "chroot check: FAILED (log: $work/log)" >&2
  fi
  exit $status
}
trap finish EXIT

# A system folder is only ever removed with nothing mounted inside it, or rm
# would reach into the host's /dev, /proc and /sys.
remove_system() {
  local dir=$1
  [ -e "$dir" ] || return 0
  if findmnt -rn -o TARGET | grep -q "^$dir\(/\|$\)"; then
    echo "chroot check: something is still mounted below $dir; not removing it" >&2
    findmnt -rn -o TARGET | grep "^$dir\(/\|$\)" >&2
    exit 1
  fi
  rm -rf --one-file-system "$dir"
}

if [ ! -e "$base/.complete" ]; then
  remove_system "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror"
  cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  touch "$base/.complete"
fi
remove_system "$system"
cp -a "$base" "$system"
for fs in proc sys dev; do
  mount --rbind "/$fs" "$system/$fs"
  mount --make-rslave "$system/$fs"
  mounted+=("$system/$fs")
done
cp /etc/resolv.conf "$system/etc/resolv.conf"
mkdir -p "$system/debs"
cp "$program_deb" "$library_deb" "$dev_deb" "${dbgsym_debs[@]}" "$system/debs/"
in_chroot() { chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games LANG=C.UTF-8 "$@"; }
apt_get() { in_chroot env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o Dpkg::Use-Pty=0 "$@"; }
in_debs() { echo "/debs/$(basename "$1")"; }
fail() {
  echo "chroot check: $*" >&2
  exit 1
}
installed() { in_chroot dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^ii'; }

# Every file of the system but the ones apt and dpkg keep for themselves.
snapshot() {
  in_chroot find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /debs \
    -o -path /run -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \
    -o -path /home -o -path /etc/ld.so.cache -o -path /var/lib/systemd \) -prune -o -print |
    sort
}
# Fails if a file a package listed is still there.
check_gone() { # list file
  local f
  while read -r f; do
    if [ -e "$system$f" ] && [ ! -d "$system$f" ]; then fail "the removal left $f"; fi
  done <"$1"
}

apt_get update >/dev/null

echo "== 1. kelmora and $library into the pristine system, without recommended packages =="
apt_get install --no-install-recommends "$(in_debs "$program_deb")" "$(in_debs "$library_deb")"
for f in /usr/games/kelmora /usr/games/kelmora-cli /usr/lib/x86_64-linux-gnu/kelmora/kelmora-sound.so \
  /usr/lib/x86_64-linux-gnu/kelmora/kelmora-cli-qt.so \
  /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so; do
  if in_chroot ldd "$f" | grep 'not found'; then fail "$f misses a library"; fi
done
# The library's trigger ran ldconfig: the loader's cache knows it.
in_chroot ldconfig -p | grep "libzelt\.so\.[0-9]" || fail "ldconfig's cache has no libzelt"
in_chroot fc-list :lang=zh family | sort -u
# 繁體 reads OpenCC's conversions and draws in the two Big5 faces; the
# design's faces draw Latin letters and digits in DejaVu and P052.
for f in /usr/share/opencc/s2tw.json /usr/share/opencc/s2hk.json; do
  [ -f "$system$f" ] || fail "OpenCC's $f is missing"
done
for face in 'AR PL Mingti2L Big5' 'AR PL KaitiM Big5' 'DejaVu Serif Condensed' P052 'DejaVu Sans'; do
  in_chroot fc-list "$face" family | grep -q . || fail "fontconfig finds no $face"
done
in_chroot kelmora-cli chart --solar 1975-8-23 --hour 5 --male
[ "$(in_chroot kelmora-cli leap-month 2023)" = 2 ] || fail "kelmora-cli leap-month 2023 is not 2"
# 档案 needs Qt's SQLite driver, a plugin the package names by hand.
in_chroot env KELMORA_PEOPLE_DB=/tmp/people.db \
  kelmora-cli people add --name 张三 --solar 1975-8-23 --hour 5 --male
in_chroot env KELMORA_PEOPLE_DB=/tmp/people.db kelmora-cli people list --json |
  grep '"name":"张三"' || fail "kelmora-cli people did not keep 张三"
rm -f "$system"/tmp/people.db*

# Each installed binary finds its debug file by its build id.
in_chroot dpkg -i "${dbgsym_debs[@]/#$debs//debs}" >/dev/null
soname=libzelt.so.${library#libzelt}
for f in /usr/games/kelmora /usr/games/kelmora-cli /usr/lib/x86_64-linux-gnu/kelmora/kelmora-sound.so \
  /usr/lib/x86_64-linux-gnu/kelmora/kelmora-cli-qt.so \
  "/usr/lib/x86_64-linux-gnu/$(readlink "$system/usr/lib/x86_64-linux-gnu/$soname")"; do
  id=$(readelf -n "$system$f" | sed -n 's/.*Build ID: //p')
  [ -f "$system/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
    fail "no debug file for $f (build id $id)"
done
echo "debug files: one for each binary"
in_chroot dpkg-query -W -f='${Package}\n' 'kelmora*' 'libzelt*' | sort >"$work/packages"
for p in $(cat "$work/packages"); do in_chroot dpkg -L "$p"; done >"$work/files-1"
apt_get remove $(cat "$work/packages")
# Without configuration files or a postrm there is nothing left to purge.
if in_chroot dpkg -l | grep -E '^rc +(kelmora|libzelt)'; then fail "apt-get remove left packages in state rc"; fi
check_gone "$work/files-1"
for d in /usr/share/kelmora /usr/share/doc/kelmora "/usr/share/doc/$library"; do
  [ ! -e "$system$d" ] || fail "the removal left $d"
done

echo "== 2. the desktop entry's command as a user under Xvfb =="
in_chroot useradd --create-home kelmora-user
snapshot >"$work/before"
apt_get install --no-install-recommends "$(in_debs "$program_deb")" "$(in_debs "$library_deb")" >/dev/null
exec_line=$(sed -n 's/^Exec=//p' "$system/usr/share/applications/kelmora.desktop")
as_user() { in_chroot runuser -u kelmora-user -- env HOME=/home/kelmora-user "$@"; }
# The X server runs on the host, where it sees every display in use and takes
# the first free one; the chroot reaches its socket through a bind mount.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
[ -s "$work/display" ] || fail "Xvfb gave no display (see $work/xvfb.log)"
display=:$(cat "$work/display")
echo "display $display"
mkdir -p "$system/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
mounted+=("$system/tmp/.X11-unix")
as_user env DISPLAY="$display" sh -c "cd / && exec $exec_line" >"$work/program.log" 2>&1 &
for _ in $(seq 60); do
  DISPLAY=$display xdotool search --onlyvisible --name '^Kelmora$' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 3
# Named windows only; a message box would be a second one.
windows=$(DISPLAY=$display xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null |
  grep -v '^$' || true)
DISPLAY=$display import -window root "$work/started.png"
end_chroot_processes
end_xvfb
echo "windows: $windows"
[ "$windows" = Kelmora ] || fail "expected the one window Kelmora (program's output: $work/program.log)"
apt_get purge kelmora "$library" >/dev/null
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the purge left files behind (above)"
echo "the user's own files:"
in_chroot find /home/kelmora-user/.config /home/kelmora-user/.local -type f

echo "== 3. libzelt-dev alone: a C program through pkg-config =="
apt_get install --no-install-recommends gcc libc6-dev pkgconf >/dev/null
apt_get install --no-install-recommends "$(in_debs "$dev_deb")" "$(in_debs "$library_deb")" >/dev/null
! installed kelmora || fail "kelmora came with libzelt-dev"
cat >"$system/home/kelmora-user/leap.c" <<'EOF'
#include <stdio.h>
#include <string.h>
#include <zelt/zelt.h>
int main(void) {
    BirthData birth;
    memset(&birth, 0, sizeof birth);
    birth.IsMale = 1;
    birth.Year = 1975;
    birth.Month = 8;
    birth.Day = 23;
    birth.Hour = 5;
    ChartInfo chart;
    GetInfo(&chart, &birth);
    /* Lunar 2023 repeats its second month; 1975-08-23 is lunar 1975-07-17. */
    printf("%d %d %d-%d\n", (int)IsValid(&birth), (int)IsLeapMonth(1, 2023, 2),
           (int)chart.LunarMonth, (int)chart.LunarDay);
    return 0;
}
EOF
as_user sh -c 'cd && cc -std=c11 -Wall -o leap leap.c $(pkg-config --cflags --libs zelt)'
out=$(as_user sh -c 'cd && ./leap')
echo "the C program: $out"
[ "$out" = "0 1 7-17" ] || fail "the C program printed '$out', not '0 1 7-17'"
for p in libzelt-dev "$library"; do in_chroot dpkg -L "$p"; done >"$work/files-3"
apt_get purge libzelt-dev "$library" >/dev/null
check_gone "$work/files-3"
[ ! -e "$system/usr/include/zelt" ] || fail "the purge left /usr/include/zelt"

end_chroot_processes
unmount_all || exit 1
echo "chroot check: passed. Log: $work/log; screenshot of the window: $work/started.png"
