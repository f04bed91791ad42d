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

// The ratio of the shortest pass of work to that of peer, one pass of each
// taken in turn, so that a change in the machine's load falls on both.
inline double BestRatioInTurn(int passes, const std::function<void()>& work, const std::function<void()>& peer)
{
    double bestWork = 1e30;
    double bestPeer = 1e30;
    for (int pass = 0; pass < passes; ++pass) {
        const double w = BestSeconds(1, work);
        const double p = BestSeconds(1, peer);
        if (w < bestWork) bestWork = w;
        if (p < bestPeer) bestPeer = p;
    }
    return bestWork / bestPeer;
}

// Nanoseconds per call of the fastest of seven passes of `calls` calls of
// `work`.
template <class Work>
double BestNanos(Work work, int calls = 200000)
{
    double best = 1e30;
    for (int pass = 0; pass < 7; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) work();
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() / calls < best) best = elapsed.count() / calls;
    }
    return best;
}
