/*
 * Registers benchmark cases and remembers their titles for the table. Ours and the floor arrive as
 * two calls with one title, which is listed once, at its first call; CaseName tells the two apart.
 */
#include "bench/Cases.h"

#include "bench/TableReporter.h"

#include <algorithm>

namespace kw::bench {

namespace {

// A local static, so the list exists at the first registration, whenever that happens.
std::vector<std::string>& Titles() {
    static std::vector<std::string> titles;
    return titles;
}

}  // namespace

const std::vector<std::string>& CaseTitles() { return Titles(); }

benchmark::internal::Benchmark* RegisterCase(const std::string& title, bool floor, CaseBody body,
                                             bool manual_time) {
    if (std::find(Titles().begin(), Titles().end(), title) == Titles().end())
        Titles().push_back(title);
    auto* b = benchmark::RegisterBenchmark(CaseName(title, floor).c_str(),
                                           [body](benchmark::State& state) { body(state); });
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
    return manual_time ? b->UseManualTime() : b->UseRealTime();
}

}  // namespace kw::bench
