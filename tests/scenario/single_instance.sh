#!/usr/bin/env bash
# single_instance.sh PEMI OUTDIR
# A second start while Pemi runs raises the first window and exits with 0.
set -u
pemi=$1 out=$2
rm -rf "$out" && mkdir -p "$out/config" "$out/data" "$out/run" && chmod 700 "$out/run"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_RUNTIME_DIR="$out/run"
printf 'clock 2026-12-13 12:00\nwait 6000\nquit\n' >"$out/first.pemi"
"$pemi" --automation "$out/first.pemi" --transcript "$out/transcript.txt" --real-time 2>"$out/first.err" &
first=$!
sleep 2.5
timeout 10 "$pemi" 2>"$out/second.err"
code=$?
wait "$first"
firstCode=$?
fail=0
[ "$code" -eq 0 ] || { echo "the second start exited with $code"; cat "$out/second.err"; fail=1; }
[ "$firstCode" -eq 0 ] || { echo "the first run exited with $firstCode"; fail=1; }
grep -aq " raised " "$out/transcript.txt" || { echo "the first window was not raised"; cat "$out/transcript.txt"; fail=1; }
exit $fail
