#!/usr/bin/env bash
# desktop.sh [--build DIR] [--runs N] [--audio] [-- PEER COMMAND...]...
#
# Times Pemi as a user starts her on a real X display (run by hand, figures in
# docs/benchmarks.md).  The build is installed into a scratch prefix (the
# installed layout: lib/pemi next to bin), started on a private Xvfb with a
# fresh HOME and XDG folders that hold only a profile (so she greets and idles
# rather than meeting you for the first time), and measured by
# desktop_probe.py:
#   - exec to the first window mapped (MapNotify on the root), seconds;
#   - resident and peak resident memory after 5 s, MB;
#   - processor time over the next 30 s while she idles, blinks and gestures,
#     % of one core.
# Each measure is repeated N times (default 5); median and range are printed.
#
# --audio   also runs her with the real sound path: a private PulseAudio with
#           a null sink, FluidSynth playing the room's tune; and, when the
#           fluidsynth command exists, FluidSynth alone playing a tune of
#           hers, the floor of what a playing tune costs.
# -- CMD    any other program measured the same way in the same run (repeat
#           "--" for several), to compare side by side.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=build runs=5 audio=0
peers=()
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --audio) audio=1; shift ;;
    --) shift; peer=()
        while [ $# -gt 0 ] && [ "$1" != "--" ]; do peer+=("$1"); shift; done
        peers+=("${peer[*]}") ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--audio] [-- PEER COMMAND...]..." >&2; exit 2 ;;
  esac
done
build=$(cd "$build" && pwd)

work=$(mktemp -d)
xvfb_pid= pulse_pid=
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
pemi="$work/prefix/bin/Pemi"
[ -x "$pemi" ] || pemi=$(ls "$work"/prefix/bin/* | head -n1)

# A private X server; -displayfd picks a free display number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

fresh_home() {  # fresh_home DIR: a user who has met her, nothing else
  rm -rf "$1" && mkdir -p "$1/config/Corvane/Pemi" "$1/data" "$1/cache" "$1/run"
  chmod 700 "$1/run"
  cat >"$1/config/Corvane/Pemi/Pemi.ini" <<'INI'
[Condition]
Friendship=1
Mood=1

[Initial]
name1=王
name2=小明
INI
}

# measure LABEL ENV... -- COMMAND...: N runs, then the median and range
measure() {
  local label=$1; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=(--env "$1"); shift; done
  shift
  : >"$work/results"
  for i in $(seq "$runs"); do
    local home="$work/home$i"
    fresh_home "$home"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
      XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/run \
      python3 "$here/desktop_probe.py" "${envs[@]}" -- "$@" >>"$work/results"
  done
  python3 - "$label" "$work/results" <<'PY'
import statistics, sys
label, path = sys.argv[1], sys.argv[2]
rows = [dict(kv.split("=") for kv in line.split()) for line in open(path) if line.strip()]
def col(key, unit, fmt):
    vals = sorted(float(r[key]) for r in rows if r[key] != "none")
    if not vals:
        return f"{key} none"
    return f"{key} {fmt % statistics.median(vals)}{unit} ({fmt % vals[0]}–{fmt % vals[-1]})"
print(f"{label}: " + ", ".join([col("map", " s", "%.3f"), col("rss", " MB", "%.1f"),
                                 col("hwm", " MB", "%.1f"), col("cpu", " %", "%.3f")]))
PY
}

echo "Xvfb $DISPLAY, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each"
measure "Pemi, silent audio" PEMI_AUDIO=null -- "$pemi"

if [ "$audio" = 1 ]; then
  mkdir -p "$work/pulse"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --runtime-dir="$work/pulse" \
    -L "module-null-sink sink_name=bench" \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >/dev/null 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do [ -S "$work/pulse/native" ] && break; sleep 0.05; done
  export PULSE_SERVER="unix:$work/pulse/native"
  measure "Pemi, PulseAudio null sink, a tune playing" -- "$pemi"
  if command -v fluidsynth >/dev/null; then
    tune=$(ls "$build"/content/music/*.mid 2>/dev/null | head -n1 || true)
    font=/usr/share/sounds/sf2/TimGM6mb.sf2
    if [ -n "$tune" ]; then
      measure "fluidsynth alone (the floor)" -- fluidsynth -a pulseaudio -i -q -l "$font" "$tune"
    fi
  fi
fi

for peer in "${peers[@]}"; do
  if ! command -v "${peer%% *}" >/dev/null; then
    echo "$peer: not installed, skipped"
    continue
  fi
  # shellcheck disable=SC2086
  measure "$peer" -- $peer
done
