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

exec bash "$here/run-targets.sh" "$build" "$out" "$seconds"
