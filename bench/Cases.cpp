#include "bench/Cases.h"

#include "bench/TableReporter.h"

namespace kw::bench {

benchmark::internal::Benchmark* RegisterCase(const std::string& title, bool floor, CaseBody body) {
    return benchmark::RegisterBenchmark(CaseName(title, floor).c_str(),
                                        [body](benchmark::State& state) { body(state); })
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace kw::bench
