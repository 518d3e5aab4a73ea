#!/usr/bin/env bash
# The Debian package on a fresh Debian 12, in a throwaway root (no container):
#   test_in_debian.sh PACKAGE.deb [WORK_DIR]
# 1. debootstrap a minimal bookworm into WORK_DIR (kept as a tarball, so a
#    second run starts from the same fresh system without downloading it);
# 2. apt installs the package there with the dependencies it declares;
# 3. a user starts the installed program headless the way the menu entry
#    says (tester automation), imports a calendar, turns autostart on and off;
# 4. apt purges the package and removes what it pulled in: no file of the
#    package is left, the file system is the fresh one again, and the user's
#    data is still there.
# Needs root (chroot, mount) and the Debian archive; takes some minutes, so it
# runs by hand, not with the tests (packaging/check_install.sh is the quick
# check that runs with them).
set -euo pipefail
deb=$(realpath "$1")
work=${2:-/tmp/pemi-debian}
here=$(cd "$(dirname "$0")" && pwd)
root=$work/root
mirror=http://deb.debian.org/debian
step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "run as root"

mkdir -p "$work"
if [ ! -f "$work/bookworm.tar" ]; then
  step "debootstrap a minimal Debian 12"
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap failed: $(tail -5 "$work/debootstrap.log")"
  tar -C "$root" -cf "$work/bookworm.tar" .
fi
step "a fresh root from $work/bookworm.tar"
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$work/bookworm.tar"
for m in proc dev; do
  if [ $m = proc ]; then mount -t proc proc "$root/proc"; else mount --bind /dev "$root/dev"; fi
  mounted+=("$root/$m")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
as_user() {
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/tester USER=tester \
    XDG_RUNTIME_DIR=/tmp/run-tester QT_QPA_PLATFORM=offscreen PEMI_AUDIO=null \
    /usr/sbin/runuser -u tester -- "$@"
}
# Every file of the system but the kernel's and apt's own bookkeeping.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache/apt \
     -o -path ./var/lib/apt/lists -o -path ./var/log \) -prune -o -print | sort)
}

in_root useradd -m -s /bin/bash tester
in_root apt-get update -qq
snapshot >"$work/before.txt"

step "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/pemi.deb"
in_root apt-get install -y --no-install-recommends /tmp/pemi.deb >"$work/install.log" 2>&1 ||
  fail "apt install failed: $(tail -20 "$work/install.log")"
grep -E '^(Setting up|Unpacking) pemi' "$work/install.log"
echo "packages installed: $(grep -c '^Setting up' "$work/install.log")"
in_root dpkg -s pemi | grep -E '^(Version|Depends):'

step "start it from the menu entry, headless"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/com.corvane.Pemi.desktop")
[ -n "$exec_line" ] || fail "no Exec in the menu entry"
mkdir -p "$root/tmp/run-tester" "$root/tmp/pemi-test"
cat >"$root/tmp/pemi-test/start.pemi" <<'EOF'
clock 2026-12-13 12:00
wait 300
idle
screenshot /tmp/pemi-test/started.png
quit
EOF
cp "$here/../pim/tests/fixtures/calcurse.ics" "$root/tmp/pemi-test/"
in_root chown -R tester:tester /tmp/run-tester /tmp/pemi-test
in_root chmod 700 /tmp/run-tester
as_user $exec_line --automation /tmp/pemi-test/start.pemi --transcript /tmp/pemi-test/transcript.txt ||
  fail "the installed program did not run: $(cat "$root/tmp/pemi-test/transcript.txt" 2>/dev/null)"
grep -q 'background BMPS\\ROOM_11.BMP' "$root/tmp/pemi-test/transcript.txt" || fail "no room in the transcript"
cp "$root/tmp/pemi-test/started.png" "$work/started.png"
echo "transcript:"; sed 's/^/  /' "$root/tmp/pemi-test/transcript.txt"

step "import a calendar, autostart on and off"
as_user $exec_line --import /tmp/pemi-test/calcurse.ics
as_user $exec_line --autostart on
grep '^Exec=' "$root/home/tester/.config/autostart/com.corvane.Pemi.desktop"
as_user $exec_line --autostart off
[ ! -e "$root/home/tester/.config/autostart/com.corvane.Pemi.desktop" ] || fail "autostart entry left"

step "apt purge pemi, then what it pulled in"
in_root apt-get purge -y pemi >"$work/purge.log" 2>&1 || fail "purge failed: $(tail -20 "$work/purge.log")"
grep -E '^(Removing|Purging) ' "$work/purge.log" || true
in_root dpkg -s pemi >/dev/null 2>&1 && fail "pemi is still installed"
for path in usr/bin/pemi usr/lib/pemi usr/share/applications/com.corvane.Pemi.desktop \
            usr/share/metainfo/com.corvane.Pemi.metainfo.xml usr/share/doc/pemi; do
  [ ! -e "$root/$path" ] || fail "/$path is still there"
done
[ -z "$(find "$root/usr/share" -name 'com.corvane.Pemi*')" ] || fail "icons or entries left"
in_root apt-get autoremove --purge -y >"$work/autoremove.log" 2>&1 || fail "autoremove failed"
echo "packages removed again: $(grep -c '^Removing' "$work/autoremove.log")"
snapshot >"$work/after.txt"
# What differs may only be the user's data and caches that live outside any package.
diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' |
  grep -v -E '^> \./home/tester/\.(local|config)(/|$)|^> \./home/tester/\.local/share/Corvane|^[<>] \./var/cache/(ldconfig|debconf|fontconfig)|^[<>] \./etc/ld\.so\.cache$|^[<>] \./var/lib/(dpkg|apt|ucf|systemd)/' \
  >"$work/left.txt" || true
if [ -s "$work/left.txt" ]; then
  fail "left behind after purge and autoremove:
$(head -40 "$work/left.txt")"
fi
echo "user data kept:"
(cd "$root/home/tester" && find .local .config -type f | sed 's/^/  /')
[ -s "$root/home/tester/.local/share/Corvane/PemiPIM/PemiPim.rpd" ] || fail "the user's data file is gone"
step "the package installs, runs and goes away cleanly; screenshot: $work/started.png"
