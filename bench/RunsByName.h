#pragma once

// A console reporter that also keeps the counters and time of every finished run by its name, so a
// benchmark program can end with figures taken across its runs (a ratio to a floor, say). Repetitions of
// one run are all kept and answered by their median: one repetition alone says little on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RunsByName : public benchmark::ConsoleReporter {
public:
    struct Result {
        std::map<std::string, std::vector<double>> counters;  // as shown (rates already divided)
        std::vector<double> times;                            // real time per iteration, in the run's unit
        double time() const { return Median(times); }
    };

    static double Median(std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const size_t mid = values.size() / 2;
        return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
    }

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Result& r = results[run.benchmark_name()];
            for (const auto& [name, counter] : run.counters) r.counters[name].push_back(counter.value);
            r.times.push_back(run.GetAdjustedRealTime());
        }
    }

    // The median counter of the run of that name, or else of the first run whose name starts with it (a
    // name without its arguments); 0 when there is none.
    double Counter(const std::string& name, const std::string& counter) const {
        auto run = results.find(name);
        if (run == results.end())
            run = std::find_if(results.begin(), results.end(),
                               [&](const auto& entry) { return entry.first.rfind(name, 0) == 0; });
        if (run == results.end()) return 0.0;
        auto it = run->second.counters.find(counter);
        return it != run->second.counters.end() ? Median(it->second) : 0.0;
    }

    // Runs the benchmarks the command line selects through this reporter; false when the command line
    // holds arguments the library does not know.
    bool RunAll(int& argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }

    // The number of repetitions kept for the run of that name (or the first whose name starts with it).
    size_t Repetitions(const std::string& name) const {
        for (const auto& [runName, result] : results)
            if (runName == name || runName.rfind(name, 0) == 0) return result.times.size();
        return 0;
    }

    std::map<std::string, Result> results;
};

}  // namespace benchsupport
