/*
 * Turns finished benchmark runs into a Markdown table on standard output, while progress and
 * failures go to standard error and stay out of it. ReportRuns filters the runs, splits each name
 * back into the case and side that CaseName joined, and hands the figure to Keep, which fills one
 * row per case. Finalize walks order_ and prints those rows, so it has to come after the last
 * report.
 */
#include "bench/TableReporter.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace kw::bench {

namespace {

constexpr char kSeparator = '|';

// The unit is chosen before rounding: 0.0025 prints as 2.500 ms, 0.00025 as 250.00 us.
std::string FormatSeconds(double s) {
    char text[64];
    if (s >= 1.0) std::snprintf(text, sizeof text, "%.3f s", s);
    else if (s >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", s * 1e3);
    else if (s >= 1e-6) std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
    else std::snprintf(text, sizeof text, "%.1f ns", s * 1e9);
    return text;
}

std::string FormatBytes(double b) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MiB", b / (1024.0 * 1024.0));
    return text;
}

// The multiplier is units per second, so 2.5 in milliseconds is divided by 1000 and gives 0.0025.
double SecondsOf(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

std::string CaseName(const std::string& case_title, bool floor) {
    return case_title + kSeparator + (floor ? "floor" : "ours");
}

bool TableReporter::ReportContext(const Context&) {
    std::cerr << "Running benchmarks (each case several times, interleaved)...\n";
    return true;
}

// Among single repetitions the latest one stands; a median replaces it and then yields only to
// another median.
void TableReporter::Keep(const std::string& case_title, bool floor, const Figure& figure) {
    if (std::find(order_.begin(), order_.end(), case_title) == order_.end())
        order_.push_back(case_title);
    Row& row = rows_[case_title];
    Figure& slot = floor ? row.floor : row.ours;
    bool& has = floor ? row.has_floor : row.has_ours;
    // A median over repetitions beats any single repetition.
    if (has && slot.from_median && !figure.from_median) return;
    slot = figure;
    has = true;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            std::cerr << run.benchmark_name() << " failed: " << run.error_message << "\n";
            continue;
        }
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        // Other aggregates, such as the mean, are dropped; single repetitions pass, so a case run
        // once still gets a figure.
        if (aggregate && run.aggregate_name != "median") continue;
        const std::string& name = run.run_name.function_name;
        // The last bar is the one CaseName added: "open|floor" gives case "open" and the floor
        // side.
        const std::size_t bar = name.rfind(kSeparator);
        if (bar == std::string::npos) continue;
        Figure figure;
        figure.from_median = aggregate;
        if (auto c = run.counters.find(kBytesCounter); c != run.counters.end()) {
            figure.bytes = true;
            figure.value = c->second.value;
        } else {
            figure.value = SecondsOf(run);
        }
        Keep(name.substr(0, bar), name.substr(bar + 1) == "floor", figure);
    }
}

void TableReporter::Finalize() {
    std::cout << "| case | ours | floor | ratio |\n|---|---|---|---|\n";
    for (const std::string& title : order_) {
        // A listed case without a result has no row, and rows_[title] would insert an empty one.
        if (!rows_.count(title)) continue;
        const Row& row = rows_[title];
        auto format = [](const Figure& f) {
            return f.bytes ? FormatBytes(f.value) : FormatSeconds(f.value);
        };
        const std::string ours = row.has_ours ? format(row.ours) : "-";
        const std::string floor = row.has_floor ? format(row.floor) : "-";
        std::string ratio = "-";
        // 3 ms against 2 ms gives 1.50; a zero floor keeps the dash instead of dividing by zero.
        if (row.has_ours && row.has_floor && row.floor.value > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", row.ours.value / row.floor.value);
            ratio = text;
        }
        std::cout << "| " << title << " | " << ours << " | " << floor << " | " << ratio << " |\n";
    }
    std::cout.flush();
}

}  // namespace kw::bench
