// Peak memory of the 1,000-control design. It is measured in a process of
// its own (this program started again with --kw-memory-probe), so that no
// other case's allocations count: the growth of the peak resident set over
// the same window showing an empty design. The floor is what the picture
// needs at the least: the decoded pixels of each distinct image file, the
// background and one frame buffer.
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

}  // namespace

int RunMemoryProbe() {
    DesignScene scene(0);
    ResetPeak();
    const long baseline = StatusKiB("VmRSS");
    scene.AddControls(kControls);
    scene.frame->Update();
    scene.Press();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    const long peak = StatusKiB("VmHWM");
    std::printf("%ld\n", (peak - baseline) * 1024);
    std::fflush(stdout);
    return 0;
}

void RegisterMemoryCases() {
    const std::string title = "peak memory, 1,000 controls";
    RegisterCase(title, false, [](benchmark::State& state) {
        double bytes = -1;
        for (auto _ : state) {
            char self[4096];
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            if (n <= 0) break;
            self[n] = 0;
            const std::string command = "'" + std::string(self) + "' --kw-memory-probe";
            if (FILE* probe = ::popen(command.c_str(), "r")) {
                if (std::fscanf(probe, "%lf", &bytes) != 1) bytes = -1;
                ::pclose(probe);
            }
        }
        if (bytes < 0) state.SkipWithError("memory probe failed");
        state.counters[kBytesCounter] = bytes;
    })->Repetitions(1)->Iterations(1);
    RegisterCase(title, true, [](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
        state.counters[kBytesCounter] = FloorBytes();
    })->Repetitions(1)->Iterations(1);
}

}  // namespace kw::bench
