// Generating the editor source for large designs, against writing the same
// bytes with one buffered write per file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Cases.h"
#include "bench/Fixtures.h"
#include "codegen/CodeGenerator.h"
#include "model/Catalogue.h"

namespace kw::bench {

namespace {

constexpr int kConfigTypes = 20;

struct Design {
    ControlList placed;
    std::vector<std::string> bitmap_names;
    std::string config;
    std::string output;  // path without extension
};

const std::string& ConfigFile() {
    static const std::string path = [] {
        const auto file = ScratchDir() / "codegen-config.xml";
        WriteBytes(file, GeneratedConfig(kConfigTypes));
        return file.string();
    }();
    return path;
}

// controls placed controls, two per image file: every image knob uses one
// file of its own pair and the background for its second image.
std::unique_ptr<Design> MakeDesign(int controls) {
    auto design = std::make_unique<Design>();
    design->config = ConfigFile();
    design->output = (ScratchDir() / ("Editor" + std::to_string(controls))).string();
    ControlCatalogue catalogue;
    RecordingReporter reporter;
    LoadCatalogue(catalogue, reporter, design->config);
    const int files = controls / 2;
    for (int i = 0; i < controls; ++i) {
        // Image knobs only, so that every control carries a file.
        const ControlRecord& type = catalogue[static_cast<std::size_t>((i % (kConfigTypes / 2)) * 2)];
        auto record = ControlRecord::CopyOf(type);
        record->SetProperty("name", "control" + std::to_string(i));
        record->DragTo(i % 1600, i % 1000);  // pos_x/pos_y and their texts
        record->SetProperty("size_width", "64");
        record->SetProperty("size_height", "64");
        record->SetProperty("tag", std::to_string(i));
        char path[64];
        std::snprintf(path, sizeof path, "C:\\gfx\\knob%05d.png", i % files);
        record->SetImagePath("handle", path);
        record->SetImagePath("background", "hBack");
        design->placed.Append(std::move(record));
    }
    return design;
}

void Generate(Design& design, benchmark::State& state) {
    RecordingReporter reporter;
    GenerateCode(design.placed, design.bitmap_names, design.output, "Editor", reporter,
                 design.config);
    if (!reporter.failures.empty()) state.SkipWithError("generation reported a failure");
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && ok;
}

void RegisterSize(int controls, const std::string& title) {
    // Each run builds its design and drops it again, so that no design
    // outlives its case and weighs on the others.
    RegisterCase(title, false, [controls](benchmark::State& state) {
        const auto design = MakeDesign(controls);
        for (auto _ : state) Generate(*design, state);
    });
    RegisterCase(title, true, [controls](benchmark::State& state) {
        std::string header;
        std::string source;
        std::string floor_path;
        {
            const auto design = MakeDesign(controls);
            Generate(*design, state);  // the bytes to write
            header = ReadBytes(design->output + ".h");
            source = ReadBytes(design->output + ".cpp");
            floor_path = design->output + "-floor";
        }
        for (auto _ : state) {
            if (!WriteAll(floor_path + ".h", header) || !WriteAll(floor_path + ".cpp", source))
                state.SkipWithError("write failed");
        }
    });
}

}  // namespace

void RegisterCodegenCases() {
    RegisterSize(5000, "code generation, 5,000 controls, 2,500 image files");
    RegisterSize(10000, "code generation, 10,000 controls, 5,000 image files");
}

}  // namespace kw::bench
