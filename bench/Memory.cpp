// Peak memory of the 1,000-knob picture, each side in a process of its own
// (this program started again with kMemoryChildFlag) so that no other
// measure's allocations count: the growth of the peak resident set from a
// running wx program with no window yet to the picture shown and dragged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <wx/app.h>

#include "bench/Measures.h"

namespace kw::bench {

namespace {

constexpr int kControls = 1000;
constexpr int kSteps = 10;

long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

}  // namespace

int RunMemoryChild(Side side) {
    {
        // GTK, its theme and the X connection are up before the baseline.
        auto* warm_up = new wxFrame(nullptr, wxID_ANY, "warm-up", wxPoint(0, 0), wxSize(200, 100));
        ShowAndSettle(warm_up);
        warm_up->Destroy();
        wxTheApp->ProcessIdle();
    }
    WritePictures();
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current set
    const long baseline = StatusKiB("VmRSS");
    {
        Scene scene(side, kControls);
        Drag(scene, kSteps);
    }
    std::printf("%ld\n", (StatusKiB("VmHWM") - baseline) * 1024);
    std::fflush(stdout);
    return 0;
}

double PeakMiB(Side side) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string which = side == Side::kOurs ? "ours" : "floor";
    const ChildOutput out = RunChild(self, {kMemoryChildFlag + which}, false);
    return std::stod(out.text) / (1024.0 * 1024.0);
}

}  // namespace kw::bench
