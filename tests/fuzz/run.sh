#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs each one for SECONDS
# (default 20) on its seed corpus, then prints what each run did.
#
#   tests/fuzz/run.sh [SECONDS] [TARGET ...]
#
# New inputs a run finds go to build-fuzz/fuzz/corpus/<target>/ and are used
# again by the next run; the seeds in tests/fuzz/corpus/<target>/ are only
# read.  The summary gives per target the inputs executed, executions per
# second, edges covered (cov) of those instrumented (of), features (ft) and
# the corpus size.  An input that crashes a target, trips a sanitizer or fails one of its
# checks is kept in build-fuzz/fuzz/findings/<target>/ and makes the script
# fail.  docs/fuzzing.md tells how to turn a finding into a regression seed.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-20}
shift || true
build=${PEMI_FUZZ_BUILD:-$here/build-fuzz}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPEMI_FUZZ=ON -DPEMI_BUILD_TESTS=OFF -DPEMI_BUILD_CONTENT=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(grep -v '^$' "$build/fuzz/fuzz_targets.txt")
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=()
printf '%-20s %10s %8s %8s %8s %8s %6s\n' target execs exec/s cov of ft corpus > "$build/fuzz/summary.txt"
for t in "${targets[@]}"; do
  work="$build/fuzz/corpus/$t"
  findings="$build/fuzz/findings/$t"
  log="$build/fuzz/$t.log"
  mkdir -p "$work" "$findings"
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$here/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    failed+=("$t")
    echo "fuzz: $t found a fault; its input is in $findings/" >&2
    grep -E 'ERROR|SUMMARY|check failed|runtime error|Test unit written' "$log" | head -20 >&2 || true
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")
  # Edges instrumented in all the code the target links (its parser is a part).
  edges=$(sed -n 's/^INFO: Loaded .*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -1)
  printf '%-20s %10s %8s %8s %8s %8s %6s\n' "$t" "${execs:--}" "${rate:--}" "${cov:--}" "${edges:--}" "${ft:--}" \
    "${corp:--}" >> "$build/fuzz/summary.txt"
done
cat "$build/fuzz/summary.txt"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
