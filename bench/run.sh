#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs each of them several times and prints one table: per row the
# medians of the runs, and the ratio's median with its range.
#   bench/run.sh [runs] [bench_name ...]   (default 5 runs of every benchmark)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-5}
shift || true
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=${*:-$(cd "$root/bench" && ls bench_*.cpp | sed 's/\.cpp$//')}
# shellcheck disable=SC2086
cmake --build "$root/build-bench" -j "$(nproc)" --target $targets >/dev/null
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
failed=()
for t in $targets; do
    for _ in $(seq "$runs"); do
        QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/$t" 2>/dev/null >>"$rows" || failed+=("$t")
    done
done
echo "| benchmark | time | baseline | baseline time | ratio (range over $runs runs) |"
echo "|---|---|---|---|---|"
# Each row is "| what | value unit | baseline | value unit | ratio |"; rows of the same name are gathered.
awk -F' *[|] *' '
function median(list, n,   v, i, j, t) {
    split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
NF >= 6 {
    key = $2
    if (!(key in count)) { order[++keys] = key; base[key] = $4; split($3, u, " "); unit[key] = u[2] }
    split($3, a, " "); split($5, b, " ")
    times[key] = times[key] " " a[1]; baseTimes[key] = baseTimes[key] " " b[1]; ratios[key] = ratios[key] " " $6
    r = $6 + 0
    if (!(key in low) || r < low[key]) low[key] = r
    if (!(key in high) || r > high[key]) high[key] = r
    count[key]++
}
END {
    for (k = 1; k <= keys; k++) {
        key = order[k]; n = count[key]
        digits = unit[key] == "ms" ? 3 : 0
        printf "| %s | %.*f %s | %s | %.*f %s | %.2f (%.2f–%.2f) |\n", key, digits, median(times[key], n), unit[key], \
            base[key], digits, median(baseTimes[key], n), unit[key], median(ratios[key], n), low[key], high[key]
    }
}' "$rows"
if [ ${#failed[@]} -gt 0 ]; then
    echo "These benchmarks found their result wrong: ${failed[*]}" >&2
    exit 1
fi
