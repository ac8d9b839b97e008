/*
 * Prints benchmark rows as a Markdown table on standard output. Each side's samples become a
 * median with quartiles through Quantile, while the ratio column comes from sample pairs, not from
 * the two medians.
 */
#include "bench/Table.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace kw::bench {

namespace {

// Linear interpolation between the closest ranks.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // For {1, 2, 4, 10} and q of 0.25, at is 0.75, which gives 1.75. At q of 1, hi is held to the
    // last index.
    const double at = q * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(at);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

std::string Figure(const std::vector<double>& v, const std::string& unit) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << Quantile(v, 0.5) << ' ' << unit << " ("
         << Quantile(v, 0.25) << "–" << Quantile(v, 0.75) << ')';
    return text.str();
}

}  // namespace

double Median(std::vector<double> samples) { return Quantile(std::move(samples), 0.5); }

void PrintTable(const std::vector<Row>& rows) {
    std::printf("| measure | ours, median (quartiles) | floor, median (quartiles) "
                "| ratio, median (lowest–highest) |\n|---|---|---|---|\n");
    for (const Row& row : rows) {
        if (!row.not_taken.empty()) {
            std::printf("| %s | not taken: %s | | |\n", row.title.c_str(), row.not_taken.c_str());
            continue;
        }
        // Samples pair up by index: ours {10, 30} against floor {5, 10} gives 2 and 3, median
        // 2.50. Unpaired samples and floors not above zero drop out; with no pair left the column
        // shows 0.00.
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(row.ours.size(), row.floor.size()); ++i)
            if (row.floor[i] > 0) ratios.push_back(row.ours[i] / row.floor[i]);
        std::printf("| %s | %s | %s | %.2f (%.2f–%.2f) |\n", row.title.c_str(),
                    Figure(row.ours, row.unit).c_str(), Figure(row.floor, row.unit).c_str(),
                    Quantile(ratios, 0.5), Quantile(ratios, 0), Quantile(ratios, 1));
    }
    std::fflush(stdout);
}

}  // namespace kw::bench
