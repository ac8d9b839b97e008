// Reading the control catalogue of a large DefaultControls.xml, against
// TinyXML parsing the same file and nothing else.
#include <stdexcept>

#include <tinyxml.h>

#include "bench/Cases.h"
#include "bench/Fixtures.h"
#include "model/Catalogue.h"

namespace kw::bench {

namespace {

constexpr int kTypes = 2000;

// The file is written on the first call and shared by both sides. Each body calls this ahead of
// its loop, so writing is not timed.
const std::string& CatalogueFile() {
    static const std::string path = [] {
        const auto file = ScratchDir() / "catalogue-2000.xml";
        WriteBytes(file, GeneratedConfig(kTypes));
        return file.string();
    }();
    return path;
}

}  // namespace

void RegisterCatalogueCases() {
    const std::string title = "catalogue load, 2,000 types";
    RegisterCase(title, false, [](benchmark::State& state) {
        const std::string& path = CatalogueFile();
        for (auto _ : state) {
            // Built inside the loop, so that each pass starts with an empty catalogue; the floor
            // likewise makes a new document each time.
            ControlCatalogue catalogue;
            RecordingReporter reporter;
            LoadCatalogue(catalogue, reporter, path);
            // Checks the count as well as the failures, so that a load that stops early cannot
            // pass for a fast one.
            if (catalogue.Count() != kTypes || !reporter.failures.empty())
                state.SkipWithError("catalogue did not load");
            benchmark::DoNotOptimize(catalogue);
        }
    });
    RegisterCase(title, true, [](benchmark::State& state) {
        const std::string& path = CatalogueFile();
        for (auto _ : state) {
            // A setting shared by the whole process, so it is set here and not left to whatever
            // ran before.
            TiXmlBase::SetCondenseWhiteSpace(false);
            TiXmlDocument doc;
            if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY)) state.SkipWithError("parse failed");
            benchmark::DoNotOptimize(doc);
        }
    });
}

}  // namespace kw::bench
