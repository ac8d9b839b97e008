/*
 * Supplies the designs that the SDK compile test generates and compiles. SdkDesigns returns a
 * fixed table in which each entry pairs a name and an editor name with a function that appends
 * controls to an empty Design. For the full design, AddEveryShippedType copies each catalogue
 * entry and asks UserValue and UserImage what to put in its properties and image slots. An empty
 * answer means that the user left the field alone.
 */
#include "SdkDesigns.h"

#include <cctype>
#include <map>

#include "ProblemNamesDesign.h"

namespace kw::test {
namespace {

// What a user types into the property panel for each property.
std::string UserValue(const std::string& cls, const std::string& property, int index) {
    // Drops the leading C, appends 1 and lowers the first letter: CKnob gives Knob1, then knob1.
    // The cast is needed because tolower is undefined for negative char values.
    if (property == "name") {
        std::string name = cls.substr(1) + "1";
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return name;
    }
    // The index differs for each type, so no two controls share a tag except for labels, which get
    // -1.
    if (property == "tag") return cls == "CTextLabel" ? "-1" : std::to_string(index);
    // Cycles through the three states a user can leave: index 1 gives false, 2 gives empty and 3
    // gives true.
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
    // A property missing from the table yields an empty string, so the copy keeps the value it has
    // from the catalogue.
    const auto it = values.find(property);
    return it == values.end() ? "" : it->second;
}

// Image files as a user picks them: most their own, one linked to the
// background, one file shared by two controls, a few optional ones left out.
std::string UserImage(const std::string& cls, const std::string& image) {
    if (cls == "CKnob" && image == "background") return "hBack";
    if (image == "handle" && (cls == "CKnob" || cls == "CXYPad")) return "/gfx/handle.png";
    if (image == "icon" || image == "bitmap" || image == "bg_when_click") return "";
    // Class and slot together keep the paths apart, as in CVerticalSlider_background.png.
    return "/home/user/gfx/" + cls + "_" + image + ".png";
}

// Every shipped type once, each property filled as a user would.
void AddEveryShippedType(Design& design, const ControlCatalogue& shipped) {
    int index = 0;
    for (const auto& entry : shipped) {
        auto control = ControlRecord::CopyOf(*entry);
        // Raised before use, so the first type gets index 1.
        ++index;
        for (const PropertyEntry& p : entry->properties)
            if (const std::string v = UserValue(entry->class_name, p.name, index); !v.empty())
                control->SetProperty(p.name, v);
        for (const ImageSlot& s : entry->images) {
            const std::string path = UserImage(entry->class_name, s.name);
            // Unlike a property, an empty path is written too, which clears whatever the catalogue
            // entry had in the slot.
            control->SetImagePath(s.name, path);
            // A link to the background takes both the path and the bitmap name, as in
            // AddProblemNameControls.
            if (path == "hBack") control->SetImageBitmapName(s.name, "hBack");
        }
        design.placed_controls.Append(std::move(control));
    }
}

// Leaves the design without controls, so the editor must compile with nothing placed on it.
void AddNothing(Design&, const ControlCatalogue&) {}

}  // namespace

const std::vector<SdkDesign>& SdkDesigns() {
    // Built on the first call and kept until the program ends, so the reference stays valid. Test
    // cases pick a design by its index here, and the name also goes into the output folder, so it
    // must be unique even where two designs share an editor name.
    static const std::vector<SdkDesign> designs = {
        {"AllTypes", "MyEditor", AddEveryShippedType},
        {"Empty", "EmptyEditor", AddNothing},
        {"ProblemNames", "MyEditor", AddProblemNameControls},
    };
    return designs;
}

}  // namespace kw::test
