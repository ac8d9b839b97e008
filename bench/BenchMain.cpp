// Runs every benchmark case inside a wx event loop and prints one table of
// our figures beside their floors.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "bench/Cases.h"
#include "bench/TableReporter.h"

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        SetExitOnFrameDelete(false);
        CallAfter([this] {
            kw::bench::TableReporter table;
            benchmark::RunSpecifiedBenchmarks(&table);
            ExitMainLoop();
        });
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    // Interleaving the repetitions of all cases spreads the machine's noise
    // over ours and floor alike; a flag given on the command line wins.
    std::vector<char*> args(argv, argv + argc);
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
