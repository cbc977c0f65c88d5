#!/usr/bin/env bash
# Runs built fuzz targets on their seeds for the given seconds, all at once, and prints one line per target.
# Usage: bash fuzz/run-targets.sh BUILD-FOLDER OUTPUT-FOLDER SECONDS [TARGET...]   (default: every target)
set -euo pipefail

build="$1"
out="$2"
seconds="$3"
shift 3
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_inifile fuzz_notes fuzz_picture)

# The longest input worth trying per target: a settings file of many sections, a notes file,
# a marker picture (real markers are under 2 KB; headers are what matter).
declare -A max_len=([fuzz_inifile]=65536 [fuzz_notes]=16384 [fuzz_picture]=8192)

# The files each input is written to go to memory when it can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

mkdir -p "$out"
started="$(date +%s)"
pids=()
for target in "${targets[@]}"; do
  work="$out/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  # The committed seeds stay as they are; what the run finds goes to the working corpus.
  "$build/$target" "$work/corpus" "$here/corpus/$target" -max_total_time="$seconds" \
    -max_len="${max_len[$target]}" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" >"$work/log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for target in "${targets[@]}"; do
  work="$out/$target"
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo '?')"
  ran=$(($(stat -c %Y "$work/log") - started))  # the log is last written when the target stops
  found="$(find "$work/artifacts" -type f | wc -l)"
  if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
    verdict="clean"
  else
    verdict="FINDINGS (exit $rc): $(find "$work/artifacts" -type f | tr '\n' ' ')"
    status=1
  fi
  printf '%-13s %6ss  %10s runs  corpus %5s  %s\n' "$target" "$ran" "$runs" \
    "$(find "$work/corpus" -type f | wc -l)" "$verdict"
done
exit "$status"
