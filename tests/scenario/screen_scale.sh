#!/usr/bin/env bash
# screen_scale.sh PEMI OUTDIR
# Her window on high-density screens: screen_scale.pemi on a virtual 4K
# screen at device pixel ratios 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR), on a
# screen of ratio 1.5 that "auto" rounds to 2, and on a 2x screen with the
# setting "Window"/"Scale" = 1.  screen_scale_check.py checks the
# screenshots (size, art in whole nearest-neighbour blocks lined up with
# scale 1, the balloon centred where it is at 1, its text drawn at device
# resolution).
set -u
pemi=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail=0
screen() {  # screen DPI: a virtual 3840 x 2160 screen of that many dots per inch (96 is ratio 1)
  local file="$out/screen$1.json"
  printf '{"screens":[{"name":"s","x":0,"y":0,"width":3840,"height":2160,"logicalDpi":%s,"logicalBaseDpi":96}]}' \
    "$1" >"$file"
  echo "offscreen:configfile=$file"
}
run() {  # run NAME SCREEN_DPI EXTRA_SETTINGS [ENV...]
  local name=$1 platform extra=$3 dir="$out/$1"
  platform=$(screen "$2")
  shift 3
  mkdir -p "$dir/config/Corvane/Pemi" "$dir/data" "$dir/run" && chmod 700 "$dir/run"
  { cat "$here/screen_scale.ini"; printf '%b' "$extra"; } >"$dir/config/Corvane/Pemi/Pemi.ini"
  (cd "$dir" && env XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run" \
    QT_QPA_PLATFORM="$platform" "$@" \
    "$pemi" --automation "$here/screen_scale.pemi" --transcript "$dir/transcript.txt" >"$dir/out.txt" 2>&1) ||
    { echo "Pemi failed at $name"; cat "$dir/out.txt" "$dir/transcript.txt"; fail=1; }
}
run x1 96 ""
run x1.25 96 "" QT_SCALE_FACTOR=1.25
run x1.5 96 "" QT_SCALE_FACTOR=1.5
run x2 96 "" QT_SCALE_FACTOR=2
run auto1.5 144 ""
run setting1 192 "\n[Window]\nScale=1\n"
[ "$fail" -eq 0 ] || exit 1
python3 "$here/screen_scale_check.py" "$out" x1:1 x1.25:1.25 x1.5:1.5 x2:2 auto1.5:2 setting1:1
