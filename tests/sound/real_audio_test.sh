#!/usr/bin/env bash
# A voice and a tune through a real sound server: a private PulseAudio with
# a null sink, whose monitor is recorded.  The voice (a 2-second tone spoken
# as "Voices\tone.wav") must end with its end notice within 10 % of its
# length, and the recording must hold it whole; the tune must be heard.
#
#   real_audio_test.sh PEMI-SOUND-PLAY FIXTURE-FOLDER SLOW-PULSE-ANSWERS.so
#
# Exits 77 (skipped) when PulseAudio is not installed.
set -euo pipefail
tool=$1
fixtures=$2
slow=$3

for cmd in pulseaudio pactl parec; do
  command -v "$cmd" >/dev/null || { echo "$cmd is not installed: skipped"; exit 77; }
done

# Everything in a private folder (mktemp makes it 0700): the server's socket,
# its cookie and state, the recordings.
work=$(mktemp -d "${TMPDIR:-/tmp}/pemi-sound-XXXXXX")
pa_pid=""
rec_pid=""
cleanup() {
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null || true
  [ -n "$pa_pid" ] && wait "$pa_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p -m 700 "$work/runtime" "$work/home" "$work/prog/Voices"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset PULSE_SERVER PEMI_AUDIO
export QT_QPA_PLATFORM=offscreen
# Clients must talk to this server only, never start one of their own.
mkdir -p "$XDG_CONFIG_HOME/pulse"
echo "autospawn = no" >"$XDG_CONFIG_HOME/pulse/client.conf"

pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=pemi rate=44100 norewinds=1" \
  --load="module-native-protocol-unix" &
pa_pid=$!
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "the private PulseAudio did not start:"
  cat "$work/pulse.log" || true
  exit 1
fi
pactl set-default-sink pemi

record() {
  parec --device=pemi.monitor --raw --format=s16le --rate=22050 --channels=1 >"$1" &
  rec_pid=$!
  sleep 0.5
}
stop_recording() {
  sleep 0.5
  kill "$rec_pid"
  wait "$rec_pid" 2>/dev/null || true
  rec_pid=""
}

status=0

"$tool" --write-tone "$work/prog/Voices/tone.wav" 2000
record "$work/voice.raw"
"$tool" --device --check --program-folder "$work/prog" --speak tone.wav || status=1
stop_recording
"$tool" --analyse "$work/voice.raw" 2000 || status=1

# A voice cut off in the middle (a balloon waved away, a logout) closes the
# device without harm, and the next voice plays whole.
"$tool" --device --check --program-folder "$work/prog" --cut tone.wav 300 --speak tone.wav || status=1

# The tune: rendered by FluidSynth; it must reach the server (a second of
# samples above -40 dB at least), and its end notice come at its last tick.
record "$work/tune.raw"
"$tool" --device --check --tune-file "$fixtures/melody.mid" || status=1
stop_recording
bytes=$(stat -c %s "$work/tune.raw")
loud=$(od -An -v -t d2 -w2 "$work/tune.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > 300) n++ } END { print n + 0 }')
echo "tune capture: $((bytes / 2)) samples, $loud of them loud"
if [ "$loud" -lt 22050 ]; then
  echo "the tune was not heard"
  status=1
fi

# A voice cut off and a tune ended just before the program exits, with the
# sound server's notices about them answered slowly (as on a busy machine):
# Qt's PulseAudio connections go down at exit while those answers may still
# be under way, and that must not abort the program.
ends_cleanly() {
  if ! LD_PRELOAD=$slow PEMI_SLOW_PULSE_MS=50 "$tool" --device --program-folder "$work/prog" "$@"; then
    echo "pemi-sound-play $* did not end cleanly"
    status=1
  fi
}
ends_cleanly --cut tone.wav 100
ends_cleanly --tune-file "$fixtures/short_a.mid"
exit $status
