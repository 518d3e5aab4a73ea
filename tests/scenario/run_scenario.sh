#!/usr/bin/env bash
# run_scenario.sh PEMI SCRIPT OUTDIR
# Runs one automation script against the real program in a fresh user
# folder, then checks it:
#   - Pemi exits with 0;
#   - every line of SCRIPT's ".expect" file (if any) appears in the
#     transcript, in that order (a fixed text; a line starting with "!"
#     must appear nowhere);
#   - every screenshot the transcript names is a 640 x 480 PNG.
set -u
pemi=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out/config" "$out/data"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_RUNTIME_DIR="$out"
cd "$out" || exit 1
"$pemi" --automation "$script" --transcript "$out/transcript.txt" >"$out/stdout.txt" 2>"$out/stderr.txt"
code=$?
fail=0
if [ "$code" -ne 0 ]; then
  echo "Pemi exited with $code"; cat "$out/stderr.txt"; fail=1
fi
expect="${script%.pemi}.expect"
if [ -f "$expect" ]; then
  line_no=0
  while IFS= read -r want || [ -n "$want" ]; do
    [ -z "$want" ] && continue
    case "$want" in \#*) continue ;; esac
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
