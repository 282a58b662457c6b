#!/usr/bin/env bash
# Runs every fuzz target of a GEMSORT_FUZZ build for SECONDS each, starting
# from its seed corpus, and prints what each did. New inputs go to a work
# folder in the build; a crash (or a broken invariant) is written into the
# target's corpus as crash-<hash> (timeout-, oom-, leak-<hash> for the
# others), so that it becomes a test `make test` replays until it is fixed.
# Exits 1 when any target found one or ran no input.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail

build=$(cd "$1" && pwd)
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/targets/*.cpp; do
    targets+=("$(basename "$f" .cpp)")
  done
fi

printf '%-12s %12s %10s %8s %8s\n' target runs exec/s corpus crashes
total_runs=0
total_crashes=0
failed=0
for t in "${targets[@]}"; do
  work=$build/fuzz-work/$t
  mkdir -p "$work/corpus"
  before=$(ls "$root/fuzz/corpus/$t" | grep -cE '^(crash|timeout|oom|leak|slow-unit)-' || true)
  log=$build/fuzz-work/$t.log
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/fuzz/fuzz_$t" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$root/fuzz/corpus/$t/" "$work/corpus" "$root/fuzz/corpus/$t" \
    > "$log" 2>&1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  after=$(ls "$root/fuzz/corpus/$t" | grep -cE '^(crash|timeout|oom|leak|slow-unit)-' || true)
  found=$((after - before))
  # An input already in the corpus that still crashes writes no new file.
  if [ "$found" -eq 0 ] && grep -qE 'SUMMARY: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)' "$log"; then
    found=1
  fi
  corpus=$(ls "$work/corpus" | wc -l)
  printf '%-12s %12s %10s %8s %8s\n' "$t" "${runs:-0}" "${speed:-0}" "$corpus" "$found"
  if [ "$found" -gt 0 ]; then
    grep -m3 -E 'ERROR|invariant broken|SUMMARY' "$log" | sed 's/^/    /'
  fi
  if [ "${runs:-0}" -eq 0 ]; then
    echo "    $t ran no input; see $log"
    failed=1
  fi
  total_runs=$((total_runs + ${runs:-0}))
  total_crashes=$((total_crashes + found))
done
echo "fuzz: ${#targets[@]} targets, $total_runs inputs run, $total_crashes crash(es) found"
[ "$total_crashes" -eq 0 ] && [ "$failed" -eq 0 ]
