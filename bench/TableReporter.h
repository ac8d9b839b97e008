#pragma once
// Collects benchmark results named "<case>|ours" and "<case>|floor" and prints
// them side by side as one Markdown table, in the order the cases first ran.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace kw::bench {

// Builds the name a benchmark is registered under.
std::string CaseName(const std::string& case_title, bool floor);

// A benchmark that reports a size instead of a time sets this counter (bytes).
inline constexpr char kBytesCounter[] = "bytes";

class TableReporter : public benchmark::BenchmarkReporter {
public:
    // Rows come in this order; cases not listed follow in the order they ran.
    explicit TableReporter(std::vector<std::string> order) : order_(std::move(order)) {}
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double value = 0;  // seconds, or bytes
        bool bytes = false;
        bool from_median = false;
    };
    struct Row {
        Figure ours;
        Figure floor;
        bool has_ours = false;
        bool has_floor = false;
    };
    void Keep(const std::string& case_title, bool floor, const Figure& figure);

    std::vector<std::string> order_;
    std::map<std::string, Row> rows_;
};

}  // namespace kw::bench
