#!/usr/bin/env bash
# Builds the fuzz targets and runs each for the given seconds (default 600), all at once.
# Usage: bash fuzz/run.sh [seconds]
set -euo pipefail

seconds="${1:-600}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KELVORA_FUZZ_BUILD:-$here/../build-fuzz}"
out="${KELVORA_FUZZ_OUT:-$build/runs}"

# clang and its fuzzer runtime, from Debian, when they are missing.
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  $sudo apt-get install -y clang-14 libclang-rt-14-dev
  command -v clang++ >/dev/null || $sudo ln -sf /usr/bin/clang++-14 /usr/local/bin/clang++
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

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
for target in fuzz_inifile fuzz_notes fuzz_picture; do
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
for target in fuzz_inifile fuzz_notes fuzz_picture; do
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
