#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median time of one run in milliseconds, after a warm-up; after each run, untimed, check looks at its result.
inline double MedianMs(const std::function<void()>& run, int repeats, const std::function<void()>& check = {})
{
    run();
    if (check)
        check();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (check)
            check();
    }
    std::nth_element(times.begin(), times.begin() + repeats / 2, times.end());
    return times[static_cast<size_t>(repeats / 2)];
}

// One row of the table that bench/run.sh gathers: what, its time, the baseline's time, the ratio.
inline void PrintRow(const char* what, double ms, const char* baseline, double baselineMs)
{
    std::printf("| %s | %.3f ms | %s | %.3f ms | %.2f |\n", what, ms, baseline, baselineMs, ms / baselineMs);
}
