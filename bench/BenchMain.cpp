// Runs every measure for ours and its floor, round after round, inside the
// wx event loop, and prints one table. Options: --rounds=N (default 9) and
// --only=TEXT (only the measures whose title contains TEXT).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>

#include "bench/Measures.h"
#include "bench/Table.h"
#include "tests/support/EventLoop.h"

namespace kw::bench {

namespace {

// The command line fills one shared options object before wxEntry starts BenchApp, whose OnInit
// readies a scratch working directory and whose RunJob then reads those options. A run is either a
// single memory measurement, when a child flag was given, or the full set of rounds. In the full
// set, each sample is a call taking a Side, and its result joins that side's list in the measure's
// row until the table is printed.
struct Measure {
    std::string title;
    std::string unit;
    std::function<double(Side)> sample;
};

// The order here is the order of the rows, and the titles are the text --only searches. The
// lambdas fix the design size and leave just the side open, so RunAll can call every measure
// alike.
std::vector<Measure> Measures() {
    return {
        {"launch to first painted window", "ms", LaunchMs},
        {"Generate, 100 controls: OK to both files written", "ms",
         [](Side s) { return GenerateMs(s, 100); }},
        {"Generate, 1,000 controls", "ms", [](Side s) { return GenerateMs(s, 1000); }},
        {"drag, 100 controls: motion to finished paint", "ms", [](Side s) { return DragMs(s, 100); }},
        {"drag, 1,000 controls", "ms", [](Side s) { return DragMs(s, 1000); }},
        {"drag, 300 controls on 2400 x 1600", "ms",
         [](Side s) { return DragMs(s, 300, wxSize(2400, 1600)); }},
        {"property edit, 300 controls on 2400 x 1600: Enter to finished paint", "ms",
         [](Side s) { return EditMs(s, 300, kLargeCanvasSize); }},
        {"property edit, 3,000 controls on 2400 x 1600", "ms",
         [](Side s) { return EditMs(s, 3000, kLargeCanvasSize); }},
        {"open a design of 1,000 controls: file to design shown", "ms", [](Side s) { return OpenMs(s, 1000); }},
        {"save a design of 1,000 controls", "ms", [](Side s) { return SaveMs(s, 1000); }},
        {"peak memory, 1,000 controls shown and dragged", "MiB", PeakMiB},
        {"peak memory, a 2400 x 1600 background loaded and shown", "MiB", BackgroundMiB},
        {"loop: move a knob, Generate, rebuild the example, EditorHost shows it", "ms",
         [](Side s) { return LoopMs(s, true); }},
        {"loop, the example linked without lld", "ms", [](Side s) { return LoopMs(s, false); }},
    };
}

struct Options {
    int rounds = 9;
    std::string only;
    // Either of these two being set turns the process into a memory child: RunJob then returns
    // that one measurement's result and never reaches the rounds.
    std::optional<Side> memory_child;
    std::optional<Side> background_memory_child;
};

Options options;

void RunAll() {
    std::vector<Measure> measures;
    // An empty filter is found at position 0 of every title, so all measures stay. The match is
    // case-sensitive and anywhere in the title: "drag" keeps the three drag measures and also the
    // peak memory one ending in "dragged".
    for (Measure& m : Measures())
        if (m.title.find(options.only) != std::string::npos) measures.push_back(std::move(m));
    std::vector<Row> rows;
    // Rows and measures share their index from here on, so neither may be reordered or filtered
    // alone.
    for (const Measure& m : measures) rows.push_back({m.title, m.unit, {}, {}, {}});
    for (int round = 0; round < options.rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, options.rounds);
        // Which side goes first alternates, so that neither always meets a
        // machine just woken up or warmed by the other.
        for (std::size_t i = 0; i < measures.size(); ++i)
            for (const Side side : round % 2 ? std::vector{Side::kFloor, Side::kOurs}
                                             : std::vector{Side::kOurs, Side::kFloor}) {
                // Once either side has thrown NotTaken, the measure is skipped for both sides in
                // all later turns; samples gathered before that stay in the row.
                if (!rows[i].not_taken.empty()) continue;
                // Only NotTaken is handled per measure. Any other exception ends all rounds and
                // reaches RunJob, so no table is printed.
                try {
                    (side == Side::kOurs ? rows[i].ours : rows[i].floor)
                        .push_back(measures[i].sample(side));
                } catch (const NotTaken& e) {
                    rows[i].not_taken = e.what();
                }
            }
    }
    PrintTable(rows);
}

// The measures run from the event loop, as the program's work does.
class BenchApp : public test::EventLoopApp {
public:
    bool OnInit() override {
        if (!EventLoopApp::OnInit()) return false;
        // Knobwright reads its catalogue from the working directory.
        std::filesystem::copy_file(KW_SHIPPED_CONFIG, ScratchDir() / "DefaultControls.xml");
        // Changed after the copy, so that a relative source path is still resolved from the
        // starting directory.
        std::filesystem::current_path(ScratchDir());
        return true;
    }

protected:
    int RunJob() override {
        try {
            if (options.memory_child) return RunMemoryChild(*options.memory_child);
            if (options.background_memory_child)
                return RunBackgroundMemoryChild(*options.background_memory_child);
            RunAll();
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench: %s\n", e.what());
            return 1;
        }
    }
};

}  // namespace

}  // namespace kw::bench

// Lets wxEntry create the BenchApp while main stays our own, which has to read the options first.
wxIMPLEMENT_APP_NO_MAIN(kw::bench::BenchApp);

int main(int argc, char** argv) {
    using namespace kw::bench;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind from position 0 matches only at the start, making it a prefix test; substr(9) then
        // drops "--rounds=", so "--rounds=3" gives 3.
        if (arg.rfind("--rounds=", 0) == 0) options.rounds = std::stoi(arg.substr(9));
        else if (arg.rfind("--only=", 0) == 0) options.only = arg.substr(7);
        else if (arg.rfind(kMemoryChildFlag, 0) == 0)
            options.memory_child = arg.ends_with("floor") ? Side::kFloor : Side::kOurs;
        else if (arg.rfind(kBackgroundMemoryChildFlag, 0) == 0)
            options.background_memory_child = arg.ends_with("floor") ? Side::kFloor : Side::kOurs;
        else {
            std::fprintf(stderr, "usage: %s [--rounds=N] [--only=TEXT]\n", argv[0]);
            return 2;
        }
    }
    // wx gets no arguments: the ones above are ours.
    int wx_argc = 1;
    return wxEntry(wx_argc, argv);
}
