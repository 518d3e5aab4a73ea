#!/usr/bin/env bash
# screen_scale.sh PEMI OUTDIR
# Her window on high-density screens: screen_scale.pemi at device pixel
# ratios 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR) and with the setting
# "Window"/"Scale" = 2; screen_scale_check.py checks the screenshots (size,
# art in whole nearest-neighbour blocks lined up with scale 1, the balloon in
# the same place over her, its text drawn at device resolution).
set -u
pemi=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail=0
run() {  # run NAME EXTRA_SETTINGS [ENV...]
  local name=$1 extra=$2 dir="$out/$1"
  shift 2
  mkdir -p "$dir/config/Corvane/Pemi" "$dir/data" "$dir/run" && chmod 700 "$dir/run"
  { cat "$here/screen_scale.ini"; printf '%b' "$extra"; } >"$dir/config/Corvane/Pemi/Pemi.ini"
  (cd "$dir" && env XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run" "$@" \
    "$pemi" --automation "$here/screen_scale.pemi" --transcript "$dir/transcript.txt" >"$dir/out.txt" 2>&1) ||
    { echo "Pemi failed at $name"; cat "$dir/out.txt" "$dir/transcript.txt"; fail=1; }
}
run x1 ""
run x1.25 "" QT_SCALE_FACTOR=1.25
run x1.5 "" QT_SCALE_FACTOR=1.5
run x2 "" QT_SCALE_FACTOR=2
run setting2 "\n[Window]\nScale=2\n"
[ "$fail" -eq 0 ] || exit 1
python3 "$here/screen_scale_check.py" "$out" x1:1 x1.25:1.25 x1.5:1.5 x2:2 setting2:2
