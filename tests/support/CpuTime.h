#pragma once
// Growth checks compare the work two input sizes cost, so the figure is the
// CPU time of the thread doing it: on a shared machine a clock on the wall
// also counts the time the thread waited for a core, which can be many times
// the work itself.
#include <time.h>

#include <algorithm>
#include <utility>

namespace kw::test {

// Ten times the input costs ten times the work when it grows linearly and a
// hundred times when it grows with the square. The limit sits at the
// geometric middle of the two, so that neither a busy cache nor allocator
// (AddressSanitizer's quarantine grows with the input too) can fail a linear
// reader, nor a quadratic one pass, unless it is off by more than threefold.
inline constexpr double kTenfoldGrowthLimit = 31.6;

inline double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least each of two jobs took over rounds that run them by turns, so that
// a busy moment of the machine falls on both, never on one alone.
template <typename Small, typename Large>
std::pair<double, double> LeastCpuSecondsByTurns(Small small, Large large, int rounds = 5) {
    double least_small = 1e9;
    double least_large = 1e9;
    for (int round = 0; round < rounds; ++round) {
        double start = ThreadCpuSeconds();
        small();
        least_small = std::min(least_small, ThreadCpuSeconds() - start);
        start = ThreadCpuSeconds();
        large();
        least_large = std::min(least_large, ThreadCpuSeconds() - start);
    }
    return {least_small, least_large};
}

}  // namespace kw::test
