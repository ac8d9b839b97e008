// Peak memory of the 1,000-control design. Each figure is measured in a
// process of its own (this program started again with --kw-memory-probe), so
// that no other case's allocations count: the growth of the peak resident set
// from a running wx program with no window yet to the picture shown, painted
// and dragged. Ours is the design on the real canvas and panel; the floor is
// the bare window of the drag case showing the same picture from bitmaps
// converted once. A second row sets ours against the pixels alone: the
// decoded pixels of each distinct image file, the background and one frame
// buffer, which is less than wx and GTK need to put any picture on screen.
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include <wx/app.h>

#include "bench/Cases.h"
#include "bench/DesignScene.h"
#include "bench/MemoryProbe.h"
#include "bench/TableReporter.h"

namespace kw::bench {

namespace {

constexpr int kControls = 1000;
constexpr int kSteps = 20;

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double FloorBytes() {
    const double strips = double(kDistinctStrips) * kStripSize * kStripSize * kStripFrames * 4;
    const double background = double(kCanvasWidth) * kCanvasHeight * 3;
    const double frame_buffer = double(kCanvasWidth) * kCanvasHeight * 4;
    return strips + background + frame_buffer;
}

double MeasureInProbe(bool floor) {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = 0;
    const std::string command = "'" + std::string(self) + "' " + kMemoryProbeFlag +
                                (floor ? "=floor" : "") + " 2>/dev/null";
    double bytes = -1;
    if (FILE* probe = ::popen(command.c_str(), "r")) {
        if (std::fscanf(probe, "%lf", &bytes) != 1) bytes = -1;
        ::pclose(probe);
    }
    return bytes;
}

void RegisterProbe(const std::string& title, bool floor, double (*measure)()) {
    RegisterCase(title, floor, [measure](benchmark::State& state) {
        double bytes = -1;
        for (auto _ : state) bytes = measure();
        if (bytes < 0) state.SkipWithError("memory probe failed");
        state.counters[kBytesCounter] = bytes;
    })->Repetitions(1)->Iterations(1);
}

// One probe run of ours serves both rows.
double Ours() {
    static const double bytes = MeasureInProbe(false);
    return bytes;
}

}  // namespace

int RunMemoryProbe(bool floor) {
    {
        // GTK, its theme and the X connection are up before the baseline,
        // and the fixture pictures are written.
        auto* warm_up = new wxFrame(nullptr, wxID_ANY, "warm-up", wxPoint(0, 0), wxSize(200, 100));
        ShowAndSettle(warm_up);
        warm_up->Destroy();
        wxYield();
    }
    Files();
    ResetPeak();
    const long baseline = StatusKiB("VmRSS");
    if (floor) {
        FloorScene scene(kControls);
        for (int i = 0; i < kSteps; ++i) scene.Step();
    } else {
        DesignScene scene(kControls);
        scene.Press();
        for (int i = 0; i < kSteps; ++i) scene.Step();
    }
    const long peak = StatusKiB("VmHWM");
    std::printf("%ld\n", (peak - baseline) * 1024);
    std::fflush(stdout);
    return 0;
}

void RegisterMemoryCases() {
    RegisterProbe("peak memory, 1,000 controls", false, Ours);
    RegisterProbe("peak memory, 1,000 controls", true, [] { return MeasureInProbe(true); });
    RegisterProbe("peak memory, 1,000 controls, against the pixels alone", false, Ours);
    RegisterProbe("peak memory, 1,000 controls, against the pixels alone", true, FloorBytes);
}

}  // namespace kw::bench
