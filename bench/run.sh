#!/usr/bin/env bash
# Builds the benchmarks in release mode and prints one table of their figures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)" --target bench_paint >/dev/null
echo "| benchmark | time | baseline | baseline time | ratio |"
echo "|---|---|---|---|---|"
for b in "$root"/build-bench/bench/bench_*; do
    QT_QPA_PLATFORM=offscreen "$b" 2>/dev/null
done
