// Arbitrary bytes as DefaultControls.xml, and a small fixed design, through
// the generator, over an editor written before. Whatever the templates say,
// it replaces the two output files and writes nothing else, or, when the
// configuration cannot be read, leaves the old pair exactly as it was; it
// leaves the configuration file alone, reports at most one failure, and
// leaves no empty value in the design.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "codegen/CodeGenerator.h"
#include "support/RecordingReporter.h"

namespace fs = std::filesystem;

namespace {

fs::path g_config_dir;
fs::path g_output_dir;

fs::path MakeScratchDir() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "knobwright-fuzz-XXXXXX").string();
    KW_FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

void AddControl(kw::ControlList& design, const char* cls, const char* name,
                const std::vector<std::pair<const char*, const char*>>& images) {
    auto control = std::make_unique<kw::ControlRecord>(cls);
    for (const char* p : {"name", "pos_x", "pos_y", "size_width", "size_height", "tag"})
        control->AddProperty(p);
    control->SetProperty("name", name);
    control->SetProperty("pos_x", "12");
    for (const auto& [image, path] : images) {
        control->AddImage(image);
        control->SetImagePath(image, path);
    }
    design.Append(std::move(control));
}

// Two knobs sharing a strip, one with the background, a label without a
// name or images, and a slot count beyond the slots.
void MakeDesign(kw::ControlList& design) {
    AddControl(design, "CAnimKnob", "knob1", {{"handle", "/gfx/knob.png"}});
    AddControl(design, "CAnimKnob", "knob2", {{"handle", "/gfx/knob.png"}, {"back", "hBack"}});
    AddControl(design, "CTextLabel", "", {});
    AddControl(design, "CSlider", "fader", {{"handle", "/gfx/fader-cap.bmp"}, {"rail", ""}});
    design[3].NumImages = 7;
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const fs::path scratch = MakeScratchDir();
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    });
    g_config_dir = scratch / "config";
    g_output_dir = scratch / "out";
    fs::create_directories(g_config_dir);
    fs::create_directories(g_output_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string config = (g_config_dir / "DefaultControls.xml").string();
    {
        std::ofstream out(config, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        KW_FUZZ_CHECK(out.good());
    }

    const std::string old_header = "old header", old_source = "old source";
    std::ofstream(g_output_dir / "MyEditor.h", std::ios::binary) << old_header;
    std::ofstream(g_output_dir / "MyEditor.cpp", std::ios::binary) << old_source;

    kw::ControlList design;
    MakeDesign(design);
    std::vector<std::string> bitmap_names{"stale"};
    kw::RecordingReporter reporter;
    kw::GenerateCode(design, bitmap_names, (g_output_dir / "MyEditor").string(), "MyEditor",
                     reporter, config);

    KW_FUZZ_CHECK((Listing(g_output_dir) == std::set<std::string>{"MyEditor.h", "MyEditor.cpp"}));
    KW_FUZZ_CHECK((Listing(g_config_dir) == std::set<std::string>{"DefaultControls.xml"}));
    KW_FUZZ_CHECK(Slurp(config) == bytes);
    KW_FUZZ_CHECK(reporter.failures.size() <= 1);
    for (const auto& f : reporter.failures) {
        KW_FUZZ_CHECK(f.caption == kw::kCodegenCaption);
        // The scratch folder always takes the files: only the configuration
        // can fail, and then the old pair stays.
        KW_FUZZ_CHECK(f.message.rfind("Could not load config file 'DefaultControls.xml'. Error='", 0) == 0);
        KW_FUZZ_CHECK(Slurp(g_output_dir / "MyEditor.h") == old_header);
        KW_FUZZ_CHECK(Slurp(g_output_dir / "MyEditor.cpp") == old_source);
    }

    // The design after generation: the names come from the files, not the
    // templates, and nothing is left empty.
    KW_FUZZ_CHECK((bitmap_names == std::vector<std::string>{"hknob", "hfader_cap"}));
    for (const auto& control : design) {
        for (const auto& p : control->properties) KW_FUZZ_CHECK(!p.value.empty());
        for (const auto& slot : control->images) KW_FUZZ_CHECK(!slot.bitmap_name.empty());
    }

    for (const char* name : {"MyEditor.h", "MyEditor.cpp"}) fs::remove(g_output_dir / name);
    return 0;
}
