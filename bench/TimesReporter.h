#pragma once
// The console reporter, also keeping each benchmark's time per iteration by
// name, so a benchmark's main can print its ratios against peers measured in
// the same run. A benchmark repeated keeps its shortest repetition, the one
// least disturbed by the rest of a busy machine.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TimesReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };

    explicit TimesReporter(Clock clock) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            benchmark::BenchmarkName name = run.run_name;
            name.repetitions.clear();
            const double time = clock_ == Clock::Real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            const auto [kept, added] = times_.try_emplace(name.str(), time);
            if (!added && time < kept->second) kept->second = time;
        }
    }

    // 0 for a benchmark that did not run (filtered out), so callers skip its ratio.
    double Time(const std::string& name) const
    {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : found->second;
    }

    const std::map<std::string, double>& Times() const { return times_; }

private:
    Clock clock_;
    std::map<std::string, double> times_;
};
