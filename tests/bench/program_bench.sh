#!/usr/bin/env bash
# program_bench.sh [BUILD_DIR] [RUNS]
# Times the real program (not a test; run by hand, figures in docs/benchmarks.md):
#   - start to the first painted frame (median of RUNS starts), target < 0.12 s;
#   - resident memory at its peak while she greets and idles, target < 50 MB;
#   - processor time while she idles for 60 s with blinks and gestures,
#     target < 0.1 % of one core.
set -eu
build=${1:-build}
runs=${2:-7}
pemi="$build/bin/Pemi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} PEMI_AUDIO=${PEMI_AUDIO:-null}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# A profile: she has met the user (else every start plays the opening).
mkdir -p "$XDG_CONFIG_HOME/Corvane/Pemi"
printf '[Initial]\nname1=王\nname2=小明\n[Last]\nClose=Exit\n' >"$XDG_CONFIG_HOME/Corvane/Pemi/Pemi.ini"
printf 'quit\n' >"$work/quit.pemi"
# One run first so that the settings exist and the caches are warm.
"$pemi" --automation "$work/quit.pemi" >/dev/null 2>&1 || true

times=()
for i in $(seq "$runs"); do
  rm -f "$work/frame"
  start=$(date +%s%N)
  PEMI_FIRST_FRAME_FILE="$work/frame" "$pemi" --automation "$work/quit.pemi" >/dev/null 2>&1
  times+=($(( ($(cat "$work/frame") - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first frame: median $(( sorted[runs / 2] / 1000 )) ms (min $(( sorted[0] / 1000 )), max $(( sorted[runs - 1] / 1000 )) ms)"

cat >"$work/idle.pemi" <<'SCRIPT'
clock 2026-12-13 12:00
idle
wait 3000
cpu
wait 60000
cpu
quit
SCRIPT
/usr/bin/time -f '%M' -o "$work/rss" "$pemi" --automation "$work/idle.pemi" --transcript "$work/idle.txt" >/dev/null 2>&1
echo "peak resident memory: $(( $(cat "$work/rss") / 1024 )) MB"
cpu=($(sed -n 's/.* cpu \([0-9]*\) ms/\1/p' "$work/idle.txt"))
used=$(( cpu[1] - cpu[0] ))
echo "processor time while idle for 60 s: ${used} ms ($(awk "BEGIN{printf \"%.3f\", $used / 600}") % of one core)"
echo "$(grep -c -E ' (blink|gesture) ' "$work/idle.txt") blinks and gestures in the run"
