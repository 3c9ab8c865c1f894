#pragma once

// A console reporter that also keeps the counters and time of every finished run by its name, so a
// benchmark program can end with figures taken across its runs (a ratio to a floor, say).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RunsByName : public benchmark::ConsoleReporter {
public:
    struct Result {
        std::map<std::string, double> counters;  // as shown (rates already divided)
        double time = 0.0;                       // real time per iteration, in the run's unit
    };

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Result& r = results[run.benchmark_name()];
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
            r.time = run.GetAdjustedRealTime();
        }
    }

    // The counter of the run of that name, or else of the first run whose name starts with it (a name
    // without its arguments); 0 when there is none.
    double Counter(const std::string& name, const std::string& counter) const {
        auto run = results.find(name);
        if (run == results.end())
            run = std::find_if(results.begin(), results.end(),
                               [&](const auto& entry) { return entry.first.rfind(name, 0) == 0; });
        if (run == results.end()) return 0.0;
        auto it = run->second.counters.find(counter);
        return it != run->second.counters.end() ? it->second : 0.0;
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

    std::map<std::string, Result> results;
};

}  // namespace benchsupport
