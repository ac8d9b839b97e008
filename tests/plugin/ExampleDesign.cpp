/*
 * Reads the example design file anew for each call and either lists its controls as plain records
 * or runs the code generator on it. Both paths start at Open, which reports a failed read, so
 * callers only have to stop on an empty optional. The meter variant is described once, by the
 * constants below: the listing appends kMeter as it stands, while generation builds a real control
 * from the same values, so the two agree only as long as both use them.
 */
#include "ExampleDesign.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "codegen/CodeGenerator.h"
#include "design/DesignFile.h"
#include "model/Catalogue.h"
#include "model/ImageSlot.h"
#include "model/IntegerText.h"

namespace kw::example {

namespace {

std::optional<Design> Open(Reporter& reporter) {
    std::string message;
    std::optional<Design> design = ReadDesignFile(KW_EXAMPLE_DESIGN, message);
    if (!design) reporter.Report(message, kDesignCaption);
    return design;
}

// The level meter the second editor class adds to the design, inserted as
// a user inserts it: its type's copy, then its values and pictures typed
// and picked in the property panel.
const PlacedControl kMeter = {"levelMeter", "CVuMeter", 540, 100, 16, 124, 1, "vu_on.png"};
const std::vector<std::pair<std::string, std::string>> kMeterValues = {
    {"transparent", "true"}, {"num_led", "31"}, {"style", "CVuMeter::kVertical"}};
const std::vector<std::pair<std::string, std::string>> kMeterImages = {{"off_bitmap", "vu_off.png"}};

void AddMeter(Design& design, const std::string& catalogue_path, Reporter& reporter) {
    ControlCatalogue catalogue;
    LoadCatalogue(catalogue, reporter, catalogue_path);
    // Points into the catalogue, which lives until this function returns; the design gets a copy,
    // so nothing in it refers back here. If several entries share the class name, the last one
    // wins.
    const ControlRecord* type = nullptr;
    for (const auto& entry : catalogue)
        if (entry->class_name == kMeter.class_name) type = entry.get();
    // Without the type the design is left as it was and Generate still runs on it, so the report
    // is the only sign that the meter is absent.
    if (!type) {
        reporter.Report("The catalogue has no type " + kMeter.class_name, "example design");
        return;
    }
    auto meter = ControlRecord::CopyOf(*type);
    meter->SetProperty("name", kMeter.name);
    meter->SetProperty("tag", std::to_string(kMeter.tag));
    meter->SetProperty("pos_x", std::to_string(kMeter.x));
    meter->SetProperty("pos_y", std::to_string(kMeter.y));
    meter->SetProperty("size_width", std::to_string(kMeter.width));
    meter->SetProperty("size_height", std::to_string(kMeter.height));
    for (const auto& [property, value] : kMeterValues) meter->SetProperty(property, value);
    // Picked beside the design's other pictures; the paths are made the
    // generated ones below with theirs.
    const std::filesystem::path skin = std::filesystem::path(KW_EXAMPLE_DESIGN).parent_path();
    // The main picture goes to the type's first image slot, the same slot Controls reads its image
    // from. at() throws if the type has no slots.
    meter->SetImagePath(type->images.at(0).name, (skin / kMeter.image).string());
    for (const auto& [image, file] : kMeterImages) meter->SetImagePath(image, (skin / file).string());
    design.controls.Append(std::move(meter));
}

// The file as the dialog gives it for the same name in image_dir.
std::string InImageDir(const std::string& image_dir, const std::string& path) {
    // Only the last path component survives: "../../sample-skin" and "/any/folder/vu_on.png" give
    // "../../sample-skin/vu_on.png".
    return image_dir + "/" + std::filesystem::path(path).filename().string();
}

}  // namespace

std::vector<PlacedControl> Controls(Reporter& reporter) {
    std::vector<PlacedControl> controls;
    const std::optional<Design> design = Open(reporter);
    // An unreadable design gives an empty list, to which MeterControls still adds its meter.
    if (!design) return controls;
    for (const auto& c : design->controls) {
        const std::string image =
            c->images.empty() || !c->HasGUIImage ? "" : std::filesystem::path(c->images[0].file_path).filename().string();
        controls.push_back({c->GetProperty("name"), c->class_name, c->pos_x, c->pos_y, c->size_width,
                            c->size_height, ParseLeadingInt(c->GetProperty("tag")), image});
    }
    return controls;
}

std::vector<PlacedControl> MeterControls(Reporter& reporter) {
    std::vector<PlacedControl> controls = Controls(reporter);
    controls.push_back(kMeter);
    return controls;
}

void Generate(const std::string& catalogue_path, const std::string& image_dir,
              const std::string& output_path, const std::string& editor_name, Reporter& reporter,
              bool with_meter) {
    std::optional<Design> design = Open(reporter);
    if (!design) return;
    if (with_meter) AddMeter(*design, catalogue_path, reporter);
    // Runs after AddMeter so that the meter's pictures are renamed too. Empty paths and
    // kBackgroundImage are not file names and must reach the generator unchanged.
    for (auto& control : design->controls)
        for (ImageSlot& slot : control->images)
            if (!slot.file_path.empty() && slot.file_path != kBackgroundImage)
                slot.file_path = InImageDir(image_dir, slot.file_path);
    // An empty background stays empty; joined, it would become the bare folder with a trailing
    // slash.
    const std::string background =
        design->places.background.empty() ? std::string() : InImageDir(image_dir, design->places.background);
    std::vector<std::string> bitmap_names;
    GenerateCode(design->controls, bitmap_names, output_path, editor_name, reporter, catalogue_path, background);
}

}  // namespace kw::example
