#!/usr/bin/env bash
# run_scenario.sh PEMI SCRIPT OUTDIR
# Runs one automation script against the real program in a fresh user
# folder, then checks it:
#   - Pemi exits with 0;
#   - every line of SCRIPT's ".expect" file (if any) appears in the
#     transcript, in that order (a fixed text; a line starting with "!"
#     must appear nowhere; "=N text": the text appears exactly N times);
#   - every screenshot the transcript names is a 640 x 480 PNG.
# Optional companions: NAME.ini (settings to start from), NAME.rpd (the PIM
# data file to start from), NAME.args (the command line) and NAME.then.pemi
# (a second run with the same folders; its transcript follows the first's).
set -u
pemi=$1 script=$2 out=$3
base="${script%.pemi}"
rm -rf "$out" && mkdir -p "$out/config/Corvane/Pemi" "$out/data" "$out/run"
chmod 700 "$out/run"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_RUNTIME_DIR="$out/run"
[ -f "$base.ini" ] && cp "$base.ini" "$out/config/Corvane/Pemi/Pemi.ini"
if [ -f "$base.rpd" ]; then
  mkdir -p "$out/data/Corvane/PemiPIM" && cp "$base.rpd" "$out/data/Corvane/PemiPIM/PemiPim.rpd"
fi
args=()
[ -f "$base.args" ] && read -r -a args <"$base.args"
cd "$out" || exit 1
fail=0
run() {  # run SCRIPT TRANSCRIPT
  "$pemi" --automation "$1" --transcript "$2" "${args[@]}" >>"$out/stdout.txt" 2>>"$out/stderr.txt"
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "Pemi exited with $code running $(basename "$1")"; cat "$out/stderr.txt"; fail=1
  fi
}
run "$script" "$out/transcript1.txt"
cp "$out/transcript1.txt" "$out/transcript.txt"
if [ -f "$base.then.pemi" ]; then
  run "$base.then.pemi" "$out/transcript2.txt"
  cat "$out/transcript2.txt" >>"$out/transcript.txt"
fi
expect="$base.expect"
if [ -f "$expect" ]; then
  line_no=0
  while IFS= read -r want || [ -n "$want" ]; do
    [ -z "$want" ] && continue
    case "$want" in \#*) continue ;; esac
    if [[ "$want" =~ ^=([0-9]+)\ (.*)$ ]]; then
      count=$(grep -acF -- "${BASH_REMATCH[2]}" "$out/transcript.txt")
      if [ "$count" -ne "${BASH_REMATCH[1]}" ]; then
        echo "transcript holds \"${BASH_REMATCH[2]}\" $count times, not ${BASH_REMATCH[1]}"; fail=1
      fi
      continue
    fi
    if [ "${want:0:1}" = "!" ]; then
      if grep -aqF -- "${want:1}" "$out/transcript.txt"; then echo "transcript must not contain: ${want:1}"; fail=1; fi
      continue
    fi
    # Look for the text after the line where the previous one was found.
    found=$(tail -n +$((line_no + 1)) "$out/transcript.txt" | grep -anF -m1 -- "$want" | cut -d: -f1)
    if [ -z "$found" ]; then echo "transcript lacks (in order): $want"; fail=1; break; fi
    line_no=$((line_no + found))
  done <"$expect"
fi
while read -r shot; do
  case "$shot" in /*) ;; *) shot="$out/$shot" ;; esac
  size=$(identify -format '%wx%h' "$shot" 2>/dev/null)
  if [ "$size" != "640x480" ]; then echo "screenshot $shot is '$size', not 640x480"; fail=1; fi
done < <(sed -n 's/^.* screenshot \(.*\)$/\1/p' "$out/transcript.txt")
if [ "$fail" -ne 0 ]; then echo "--- transcript"; cat "$out/transcript.txt"; fi
exit $fail
