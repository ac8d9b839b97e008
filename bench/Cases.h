#pragma once
// Registration of benchmark cases: each case has our measurement and its
// floor, registered under one title so that the table can pair them.
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace kw::bench {

using CaseBody = std::function<void(benchmark::State&)>;

// Times are medians of this many repetitions, which run interleaved with the
// other cases so that a noisy moment on the machine hits both sides.
inline constexpr int kRepetitions = 9;

// Timed by the wall clock, or, with manual_time, by the times the body
// reports itself (state.SetIterationTime).
benchmark::internal::Benchmark* RegisterCase(const std::string& title, bool floor, CaseBody body,
                                             bool manual_time = false);

// Titles in the order they were registered: the order of the table's rows.
const std::vector<std::string>& CaseTitles();

// Each area registers its cases; called once from main, in table order.
void RegisterDragCases();
void RegisterStartupCases();
void RegisterCatalogueCases();
void RegisterCodegenCases();
void RegisterMemoryCases();


}  // namespace kw::bench
