#pragma once
// The figures of one measure over all rounds, and the table that sets ours
// beside its floor: medians with their spread, and the ratio.
#include <string>
#include <vector>

namespace kw::bench {

struct Row {
    std::string title;
    std::string unit;
    // One sample per round for each side, in round order, so that the ratio
    // of each round compares two runs that met the same moment of the machine.
    std::vector<double> ours;
    std::vector<double> floor;
    std::string not_taken;  // why the measure could not be taken, if it could not
};

double Median(std::vector<double> samples);

// Prints a Markdown table: each side's median with its quartiles, and the
// median of the per-round ratios with their lowest and highest.
void PrintTable(const std::vector<Row>& rows);

}  // namespace kw::bench
