#include "ExampleDesign.h"

#include <filesystem>
#include <optional>

#include "codegen/CodeGenerator.h"
#include "design/DesignFile.h"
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

}  // namespace

std::vector<PlacedControl> Controls(Reporter& reporter) {
    std::vector<PlacedControl> controls;
    const std::optional<Design> design = Open(reporter);
    if (!design) return controls;
    for (const auto& c : design->controls) {
        const std::string image =
            c->images.empty() || !c->HasGUIImage ? "" : std::filesystem::path(c->images[0].file_path).filename().string();
        controls.push_back({c->GetProperty("name"), c->class_name, c->pos_x, c->pos_y, c->size_width,
                            c->size_height, ParseLeadingInt(c->GetProperty("tag")), image});
    }
    return controls;
}

void Generate(const std::string& catalogue_path, const std::string& image_dir,
              const std::string& output_path, const std::string& editor_name, Reporter& reporter) {
    std::optional<Design> design = Open(reporter);
    if (!design) return;
    for (auto& control : design->controls)
        for (ImageSlot& slot : control->images)
            if (!slot.file_path.empty() && slot.file_path != kBackgroundImage)
                slot.file_path = image_dir + "/" + std::filesystem::path(slot.file_path).filename().string();
    std::vector<std::string> bitmap_names;
    GenerateCode(design->controls, bitmap_names, output_path, editor_name, reporter, catalogue_path);
}

}  // namespace kw::example
