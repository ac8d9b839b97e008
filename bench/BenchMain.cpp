// Runs every benchmark case inside a wx event loop and prints one table of
// our figures beside their floors.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "bench/Cases.h"
#include "bench/Fixtures.h"
#include "bench/MemoryProbe.h"
#include "bench/TableReporter.h"

namespace {

bool memory_probe = false;
bool memory_probe_floor = false;

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        SetExitOnFrameDelete(false);
        // The fixture pictures are written as PNG before any canvas exists.
        wxInitAllImageHandlers();
        // Canvases read DefaultControls.xml from the working directory.
        const auto& dir = kw::bench::ScratchDir();
        kw::bench::WriteBytes(dir / "DefaultControls.xml", kw::bench::GeneratedConfig(20));
        std::filesystem::current_path(dir);
        CallAfter([this] {
#ifdef KW_BENCH_DRAG
            if (memory_probe) {
                result_ = kw::bench::RunMemoryProbe(memory_probe_floor);
                ExitMainLoop();
                return;
            }
#endif
            kw::bench::TableReporter table(kw::bench::CaseTitles());
            benchmark::RunSpecifiedBenchmarks(&table);
            result_ = 0;
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return result_;
    }

private:
    int result_ = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    // Interleaving the repetitions of all cases spreads the machine's noise
    // over ours and floor alike; a flag given on the command line wins.
    std::vector<char*> args(argv, argv + argc);
    for (char* a : args)
        if (std::strncmp(a, kw::bench::kMemoryProbeFlag, std::strlen(kw::bench::kMemoryProbeFlag)) == 0) {
            memory_probe = true;
            memory_probe_floor = std::strstr(a, "=floor") != nullptr;
        }
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool has_interleave = false;
    for (char* a : args)
        if (std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0) has_interleave = true;
    if (!has_interleave) args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());

#ifdef KW_BENCH_DRAG
    kw::bench::RegisterDragCases();
#endif
#ifdef KW_BENCH_STARTUP
    kw::bench::RegisterStartupCases();
#endif
    kw::bench::RegisterCatalogueCases();
#ifdef KW_BENCH_CODEGEN
    kw::bench::RegisterCodegenCases();
#endif
#ifdef KW_BENCH_DRAG
    kw::bench::RegisterMemoryCases();
#endif
    return wxEntry(count, args.data());
}
