#!/usr/bin/env bash
# Builds the benchmarks in release mode and prints one table of their figures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=$(cd "$root/bench" && ls bench_*.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$root/build-bench" -j "$(nproc)" --target $targets >/dev/null
echo "| benchmark | time | baseline | baseline time | ratio |"
echo "|---|---|---|---|---|"
for t in $targets; do
    QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/$t" 2>/dev/null
done
