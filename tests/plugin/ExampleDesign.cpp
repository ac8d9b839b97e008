#include "ExampleDesign.h"

#include <map>

#include "codegen/CodeGenerator.h"
#include "model/Catalogue.h"

namespace kw::example {

namespace {

struct Extra {
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::pair<std::string, std::string>> images;
};

// What the property panel gets beyond name, tag, place and size.
const std::map<std::string, Extra>& Extras() {
    static const std::map<std::string, Extra> extras = {
        {"gainKnob", {{{"transparent", "true"}, {"draw_style", "0"}}, {{"handle", "knob_handle.png"}}}},
        {"shapeKnob", {{{"transparent", "true"}, {"num_subpixmaps", "61"}, {"height_of_one_image", "56"}}, {}}},
        {"levelSlider",
         {{{"transparent", "true"}, {"min_pos", "100"}, {"max_pos", "236"}, {"style", "CSlider::kBottom"}},
          {{"handle", "slider_handle_vertical.png"}}}},
        {"bypassButton", {{{"transparent", "true"}, {"style", "0"}}, {}}},
        {"octaveSwitch", {{{"transparent", "true"}, {"num_subpixmaps", "3"}, {"height_of_one_image", "48"}}, {}}},
        {"titleLabel", {{{"transparent", "false"}, {"text", "Knobwright"}, {"style", "0"}}, {{"background", "display.png"}}}},
        {"resetButton", {{{"transparent", "true"}}, {}}},
        {"levelMeter",
         {{{"transparent", "true"}, {"num_led", "31"}, {"style", "CVuMeter::kVertical"}}, {{"off_bitmap", "vu_off.png"}}}},
    };
    return extras;
}

}  // namespace

const std::vector<PlacedControl>& Controls() {
    // Tags 0 to 4 are the example's parameters; 99 is a tag no parameter has.
    static const std::vector<PlacedControl> controls = {
        {"gainKnob", "CKnob", 38, 96, 56, 56, 0, "knob_body.png"},
        {"shapeKnob", "CAnimKnob", 122, 96, 56, 56, 3, "knob_strip.png"},
        {"levelSlider", "CVerticalSlider", 475, 100, 28, 150, 1, "slider_track_vertical.png"},
        {"bypassButton", "COnOffButton", 43, 306, 48, 24, 2, "button_strip.png"},
        {"octaveSwitch", "CVerticalSwitch", 56, 210, 24, 48, 4, "switch_strip_vertical.png"},
        {"titleLabel", "CTextLabel", 340, 110, 96, 22, -1, ""},
        {"resetButton", "CKickButton", 204, 206, 48, 24, 99, "kick_strip.png"},
    };
    return controls;
}

const std::vector<PlacedControl>& MeterControls() {
    static const std::vector<PlacedControl> controls = [] {
        std::vector<PlacedControl> all = Controls();
        all.push_back({"levelMeter", "CVuMeter", 540, 100, 16, 124, 1, "vu_on.png"});
        return all;
    }();
    return controls;
}

void Generate(const std::string& catalogue_path, const std::string& image_dir,
              const std::string& output_path, const std::string& editor_name, Reporter& reporter,
              const std::vector<PlacedControl>& controls) {
    ControlCatalogue catalogue;
    LoadCatalogue(catalogue, reporter, catalogue_path);

    ControlList placed;
    for (const PlacedControl& c : controls) {
        const ControlRecord* type = nullptr;
        for (const auto& entry : catalogue)
            if (entry->class_name == c.class_name) type = entry.get();
        if (!type) {
            reporter.Report("The catalogue has no type " + c.class_name, "example design");
            continue;
        }
        auto control = ControlRecord::CopyOf(*type);
        control->SetProperty("name", c.name);
        control->SetProperty("tag", std::to_string(c.tag));
        control->SetProperty("pos_x", std::to_string(c.x));
        control->SetProperty("pos_y", std::to_string(c.y));
        control->SetProperty("size_width", std::to_string(c.width));
        control->SetProperty("size_height", std::to_string(c.height));
        const Extra& extra = Extras().at(c.name);
        for (const auto& [property, value] : extra.properties) control->SetProperty(property, value);
        if (!c.image.empty()) control->SetImagePath(type->images.at(0).name, image_dir + "/" + c.image);
        for (const auto& [image, file] : extra.images) control->SetImagePath(image, image_dir + "/" + file);
        placed.Append(std::move(control));
    }

    std::vector<std::string> bitmap_names;
    GenerateCode(placed, bitmap_names, output_path, editor_name, reporter, catalogue_path,
                 image_dir + "/background.png");
}

}  // namespace kw::example
