#include "SdkDesigns.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace kw::test {
namespace {

// What a user types into the property panel for each property.
std::string UserValue(const std::string& cls, const std::string& property, int index) {
    if (property == "name") {
        std::string name = cls.substr(1) + "1";
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return name;
    }
    if (property == "tag") return cls == "CTextLabel" ? "-1" : std::to_string(index);
    if (property == "transparent") return index % 3 == 0 ? "true" : index % 3 == 1 ? "false" : "";
    if (property == "style") {
        static const std::map<std::string, std::string> styles = {
            {"CVerticalSlider", "CSlider::kBottom"},     {"CHorizontalSlider", "CSlider::kLeft"},
            {"CCheckBox", "CCheckBox::kDrawCrossBox"},    {"CTextButton", "CTextButton::kOnOffStyle"},
            {"CRockerSwitch", "CRockerSwitch::kVertical"}, {"CVuMeter", "CVuMeter::kHorizontal"},
            {"CTextEdit", "CTextEdit::kDoubleClickStyle"}};
        const auto it = styles.find(cls);
        return it == styles.end() ? "" : it->second;  // left empty: 0
    }
    static const std::map<std::string, std::string> values = {
        {"pos_x", "10"},         {"pos_y", "20"},           {"size_width", "40"},
        {"size_height", "30"},   {"draw_style", "CKnob::kCoronaDrawing | CKnob::kCoronaFromCenter"},
        {"num_subpixmaps", "31"}, {"height_of_one_image", "30"}, {"min_pos", "22"},
        {"max_pos", "52"},       {"title", "Bypass"},       {"text", "Gain"},
        {"num_digits", "3"},     {"digit_width", "12"},     {"num_led", "12"},
        {"display_x", "0"},      {"display_y", "0"},        {"display_width", "300"},
        {"display_height", "200"}};
    const auto it = values.find(property);
    return it == values.end() ? "" : it->second;
}

// Image files as a user picks them: most their own, one linked to the
// background, one file shared by two controls, a few optional ones left out.
std::string UserImage(const std::string& cls, const std::string& image) {
    if (cls == "CKnob" && image == "background") return "hBack";
    if (image == "handle" && (cls == "CKnob" || cls == "CXYPad")) return "/gfx/handle.png";
    if (image == "icon" || image == "bitmap" || image == "bg_when_click") return "";
    return "/home/user/gfx/" + cls + "_" + image + ".png";
}

// Every shipped type once, each property filled as a user would.
std::vector<ControlSpec> EveryShippedType(const ControlCatalogue& shipped) {
    std::vector<ControlSpec> controls;
    int index = 0;
    for (const auto& entry : shipped) {
        ++index;
        ControlSpec& spec = controls.emplace_back(ControlSpec{entry->class_name, {}, {}});
        for (const PropertyEntry& p : entry->properties)
            if (std::string v = UserValue(entry->class_name, p.name, index); !v.empty())
                spec.properties.emplace_back(p.name, std::move(v));
        for (const ImageSlot& s : entry->images) spec.images.emplace_back(s.name, UserImage(entry->class_name, s.name));
    }
    return controls;
}

std::vector<ControlSpec> Nothing(const ControlCatalogue&) { return {}; }

}  // namespace

const std::vector<SdkDesign>& SdkDesigns() {
    static const std::vector<SdkDesign> designs = {
        {"AllTypes", "MyEditor", EveryShippedType},
        {"Empty", "EmptyEditor", Nothing},
    };
    return designs;
}

ControlList PlaceControls(const SdkDesign& design, const ControlCatalogue& shipped) {
    ControlList placed;
    for (const ControlSpec& spec : design.controls(shipped)) {
        const ControlRecord* entry = nullptr;
        for (const auto& candidate : shipped)
            if (candidate->class_name == spec.class_name) entry = candidate.get();
        if (!entry) {
            ADD_FAILURE() << spec.class_name << " is not a shipped type";
            continue;
        }
        auto control = ControlRecord::CopyOf(*entry);
        for (const auto& [name, value] : spec.properties) control->SetProperty(name, value);
        for (const auto& [slot, path] : spec.images) {
            control->SetImagePath(slot, path);
            if (path == "hBack") control->SetImageBitmapName(slot, "hBack");
        }
        placed.Append(std::move(control));
    }
    return placed;
}

}  // namespace kw::test
