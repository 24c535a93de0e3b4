#!/usr/bin/env bash
# Checks the Debian package on a clean Debian 12 in a chroot, as root:
#   packaging/chroot-check.sh build-package/kelmora_2.0_amd64.deb [chroot folder]
# 1. makes a minimal Debian 12 with mmdebstrap (unless the folder exists);
# 2. installs the package with apt-get into the pristine system, checks that
#    every library of the programs and of Qt's X11 plugin is found and runs
#    kelmora-cli, then purges it and checks that none of its files is left;
# 3. installs Xvfb and xdotool, installs the package again (its dependencies
#    are there now), starts the command of its desktop entry as a user under
#    Xvfb, checks that the window shows without a message, takes a
#    screenshot, purges the package and checks that the system is as before
#    but for the user's settings and playlist.
# Not part of the test command: it downloads a system from Debian's archive.
set -euo pipefail
deb=$(realpath "${1:?usage: packaging/chroot-check.sh <kelmora .deb> [chroot folder]}")
chroot_dir=${2:-/tmp/kelmora-chroot}
mirror=http://deb.debian.org/debian

if [ ! -d "$chroot_dir/usr" ]; then
  mmdebstrap --variant=apt bookworm "$chroot_dir" \
    "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev; do
  mount --rbind "/$fs" "$chroot_dir/$fs"
  mount --make-rslave "$chroot_dir/$fs"
  mounted+=("$chroot_dir/$fs")
done
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
in_chroot() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
apt_get() { in_chroot env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }

# Every file of the system but the ones apt and dpkg keep for themselves.
snapshot() {
  in_chroot find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \
    -o -path /run -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \
    -o -path /home -o -path /etc/ld.so.cache -o -path /var/lib/systemd \) -prune -o -print |
    sort
}
cp "$deb" "$chroot_dir/tmp/"
name=/tmp/$(basename "$deb")

echo "== 1. install into the pristine system, check the libraries, purge =="
apt_get update >/dev/null
apt_get install "$name"
for f in /usr/bin/kelmora /usr/bin/kelmora-cli /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so; do
  if in_chroot ldd "$f" | grep 'not found'; then
    echo "chroot check: $f misses a library" >&2
    exit 1
  fi
done
in_chroot fc-list :lang=zh family | sort -u
in_chroot kelmora-cli chart --solar 1975-8-23 --hour 5 --male
# 档案 needs Qt's SQLite driver, a plugin the package names by hand.
in_chroot env KELMORA_PEOPLE_DB=/tmp/kelmora-people.db \
  kelmora-cli people add --name 张三 --solar 1975-8-23 --hour 5 --male
in_chroot env KELMORA_PEOPLE_DB=/tmp/kelmora-people.db kelmora-cli people list --json
rm -f "$chroot_dir"/tmp/kelmora-people.db*
in_chroot dpkg -L kelmora >/tmp/kelmora-chroot-files
apt_get purge kelmora
while read -r f; do
  if [ -e "$chroot_dir$f" ] && [ ! -d "$chroot_dir$f" ]; then
    echo "chroot check: the purge left $f" >&2
    exit 1
  fi
done </tmp/kelmora-chroot-files
for d in /usr/share/kelmora /usr/include/zelt /usr/share/doc/kelmora; do
  [ ! -e "$chroot_dir$d" ] || { echo "chroot check: the purge left $d" >&2; exit 1; }
done

echo "== 2. start the desktop entry's command under Xvfb as a user =="
apt_get install xvfb xauth xdotool imagemagick >/dev/null
in_chroot id kelmora-user >/dev/null 2>&1 || in_chroot useradd --create-home kelmora-user
snapshot >/tmp/kelmora-chroot-before
apt_get install "$name"
exec_line=$(sed -n 's/^Exec=//p' "$chroot_dir/usr/share/applications/kelmora.desktop")
as_user() { in_chroot runuser -u kelmora-user -- env HOME=/home/kelmora-user DISPLAY=:7 "$@"; }
# Each process writes its id first, so it is ended by that id.
as_user sh -c 'echo $$ >/tmp/xvfb.pid && exec Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp' \
  >/dev/null 2>&1 &
sleep 2
as_user sh -c "echo \$\$ >/tmp/kelmora.pid && cd / && exec $exec_line" \
  >/tmp/kelmora-chroot-program.log 2>&1 &
for _ in $(seq 60); do
  as_user xdotool search --onlyvisible --name '^Kelmora$' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 3
# Named windows only; a message box would be a second "Kelmora".
windows=$(as_user xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null |
  grep -v '^$' || true)
as_user import -window root /tmp/kelmora-started.png
cp "$chroot_dir/tmp/kelmora-started.png" /tmp/kelmora-chroot-started.png
kill "$(cat "$chroot_dir/tmp/kelmora.pid")" || true
sleep 1
kill "$(cat "$chroot_dir/tmp/xvfb.pid")" || true
sleep 1
echo "windows: $windows"
[ "$windows" = Kelmora ] || {
  echo "chroot check: expected the one window Kelmora" >&2
  exit 1
}

echo "== 3. purge: only the user's settings stay =="
apt_get purge kelmora
snapshot >/tmp/kelmora-chroot-after
if ! diff /tmp/kelmora-chroot-before /tmp/kelmora-chroot-after; then
  echo "chroot check: the purge left files behind (above)" >&2
  exit 1
fi
in_chroot find /home/kelmora-user/.config /home/kelmora-user/.local -type f
echo "chroot check: passed; the screenshot is /tmp/kelmora-chroot-started.png"
