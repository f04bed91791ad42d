#pragma once
// The shortest of several timed passes of the same work, in seconds: the
// measure the ratio counters of the benchmarks compare, since the shortest
// pass is the one least disturbed by the rest of a busy machine. between,
// when given, runs untimed after each pass (freeing what the pass left).

#include <chrono>
#include <functional>

inline double BestSeconds(int passes, const std::function<void()>& work, const std::function<void()>& between = {})
{
    double best = 1e30;
    for (int pass = 0; pass < passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        if (d.count() < best) best = d.count();
        if (between) between();
    }
    return best;
}
