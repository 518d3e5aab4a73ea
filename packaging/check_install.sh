#!/usr/bin/env bash
# The installed layout, checked without root:
#   check_install.sh BUILD_DIR WORK_DIR DESKTOP_ID
# - `cmake --install` into a staging root: exactly the files a desktop
#   expects (launcher link, program folder, menu entry, icons, AppStream),
#   the menu entry and the AppStream data validated where the validators
#   are installed;
# - her program started headless (tester automation) the way the menu entry
#   says, from the staged layout and again after moving it elsewhere;
#   autostart and export from the installed program;
# - when dpkg-deb and dpkg-shlibdeps are there: the Debian package made by
#   cpack, its control data (fields, dependencies found by shlibdeps) and
#   its contents (paths, owners, modes).
set -euo pipefail
build=$1 work=$2 id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# ---- the layout -----------------------------------------------------------------
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
[ "$(readlink "$root/bin/pemi")" = ../lib/pemi/Pemi ] || fail "bin/pemi is not a link to ../lib/pemi/Pemi"
expected=(
  bin/pemi
  lib/pemi/Pemi lib/pemi/libPemiPim.so lib/pemi/libPemiPlatform.so
  lib/pemi/PemiVw0.so lib/pemi/PemiVw1.so lib/pemi/PemiWav0.so lib/pemi/PemiBGM.so
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man1/pemi.1.gz
  share/doc/pemi/copyright share/doc/pemi/changelog.gz
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
  dims=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print(*struct.unpack(">II", d[16:24]))' \
    "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$dims" = "$size $size" ] || fail "the ${size}px icon is $dims"
done
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the layout:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
[ "$(find "$stage" -mindepth 1 -maxdepth 1)" = "$stage/usr" ] || fail "something was installed outside the prefix"

desktop=$root/share/applications/$id.desktop
for line in "Type=Application" "Name=Pemi" "Name[zh_TW]=蓓米" "Exec=pemi" "Icon=$id" "Categories=Utility;Calendar;" \
            "StartupWMClass=Pemi"; do
  grep -qxF "$line" "$desktop" || fail "the menu entry lacks $line"
done
grep -q '^Comment=.' "$desktop" && grep -q '^Comment\[zh_TW\]=.' "$desktop" || fail "the menu entry lacks a comment in en and zh_TW"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"; fi

# ---- the installed program ---------------------------------------------------------
home=$work/home
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run XDG_CONFIG_DIRS=$home/etc
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cat > "$work/start.pemi" <<'EOF'
clock 2026-12-13 12:00
wait 300
idle
screenshot started.png
quit
EOF
# Runs the menu entry's command with PREFIX/bin on the path.
start_from_menu() {
  local prefix=$1 exec
  exec=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
  (cd "$work" && PATH="$prefix/bin:$PATH" $exec --automation start.pemi --transcript "$work/transcript.txt") ||
    fail "the installed program did not start from $prefix"
  grep -q 'background BMPS\\ROOM_11.BMP' "$work/transcript.txt" || fail "no room in the transcript: $(cat "$work/transcript.txt")"
  [ -s "$work/started.png" ] || fail "no screenshot"
  rm -f "$work/transcript.txt" "$work/started.png"
}
start_from_menu "$root"

# Moved elsewhere, it still finds its libraries and banks.
moved=$work/elsewhere/opt
mkdir -p "$(dirname "$moved")"
mv "$root" "$moved"
start_from_menu "$moved"

"$moved/bin/pemi" --autostart on >/dev/null
autostart=$XDG_CONFIG_HOME/autostart/$id.desktop
grep -qxF "Exec=$moved/bin/pemi" "$autostart" || fail "the autostart entry does not start $moved/bin/pemi: $(cat "$autostart")"
"$moved/bin/pemi" --autostart off >/dev/null
[ ! -e "$autostart" ] || fail "--autostart off left $autostart"
"$moved/bin/pemi" --export-ics "$work/empty.ics" >/dev/null
grep -q '^BEGIN:VCALENDAR' "$work/empty.ics" || fail "no calendar exported"

# ---- the Debian package ---------------------------------------------------------------
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "install layout ok (dpkg-dev missing: the package was not checked)"
  exit 0
fi
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/pemi_*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pemi ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[[ "$(field Version)" =~ ^[0-9][0-9A-Za-z.+~-]*$ ]] || fail "Version: $(field Version)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = utils ] && [ "$(field Priority)" = optional ] || fail "Section/Priority"
[[ "$(field Installed-Size)" =~ ^[0-9]+$ ]] || fail "Installed-Size: $(field Installed-Size)"
# (No early-closing readers such as head or grep -q after dpkg-deb: with
# pipefail its broken pipe would end the script.)
summary=$(field Description | sed -n 1p)
[ ${#summary} -le 80 ] && [ -n "$summary" ] || fail "Description summary: $summary"
[ -z "$(field Description | sed 1d | grep -v '^ ')" ] || fail "Description lines must start with a space"
depends=$(field Depends)
for dep in libc6 libstdc++6 libqt6widgets6 libqt6multimedia6 libqt6network6 libfluidsynth3 libical3 \
           fonts-arphic-uming timgm6mb-soundfont; do
  [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep: $depends"
done
dpkg-deb -I "$deb" md5sums >/dev/null || fail "no md5sums"
listing=$(dpkg-deb -c "$deb")
[ -z "$(echo "$listing" | awk '$2 != "root/root"')" ] || fail "files not owned by root"
[ -z "$(echo "$listing" | awk '$6 !~ /^\.\/(usr\/.*)?$/')" ] || fail "files outside /usr"
[ -z "$(echo "$listing" | awk '$1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x"')" ] || fail "odd file modes"
[ -z "$(echo "$listing" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"')" ] || fail "odd folder modes"
[ -n "$(echo "$listing" | awk '$1 ~ /^l/ && $6 == "./usr/bin/pemi" && $8 == "../lib/pemi/Pemi"')" ] ||
  fail "no launcher link in the package"
echo "install layout and package ok: $(basename "$deb"), Depends: $depends"
