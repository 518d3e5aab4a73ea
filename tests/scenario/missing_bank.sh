#!/usr/bin/env bash
# missing_bank.sh PEMI OUTDIR
# A picture bank missing from the install: Pemi refuses to start with exit
# code 1 and names the missing bank and every place it looked for it (on
# standard error and in the transcript; the message window is not shown
# under the automation).
set -u
pemi=$1 out=$2
rm -rf "$out" && mkdir -p "$out/prog" "$out/config" "$out/data" "$out/run" && chmod 700 "$out/run"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_RUNTIME_DIR="$out/run"
bin=$(dirname "$pemi")
# A program folder of its own: the program and its libraries, bank 0 but not bank 1.
cp "$pemi" "$out/prog/"
for f in "$bin"/lib*.so* "$bin/PemiVw0.so"; do ln -s "$f" "$out/prog/"; done
printf 'clock 2026-12-14 12:00\nwait 500\nquit\n' >"$out/run.pemi"
"$out/prog/$(basename "$pemi")" --automation "$out/run.pemi" --transcript "$out/transcript.txt" \
  >"$out/stdout.txt" 2>"$out/stderr.txt"
code=$?
fail=0
want="her picture bank PemiVw1.so was not found; looked in $out/prog/PemiVw1.so"
[ "$code" -eq 1 ] || { echo "Pemi exited with $code, not 1"; fail=1; }
grep -qF -- "$want" "$out/stderr.txt" || { echo "standard error lacks: $want"; fail=1; }
grep -qF -- "error $want" "$out/transcript.txt" || { echo "the transcript lacks: error $want"; fail=1; }
grep -qF "PemiVw0.so" "$out/stderr.txt" && { echo "the bank that is there was named missing"; fail=1; }
if [ "$fail" -ne 0 ]; then echo "--- stderr"; cat "$out/stderr.txt"; echo "--- transcript"; cat "$out/transcript.txt"; fi
exit $fail
