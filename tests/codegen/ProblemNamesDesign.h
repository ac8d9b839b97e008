#pragma once
// A quick design made of the names that trip a code generator up: image
// files that share a base name, that would take the background's names, that
// hold blanks, dashes, non-ASCII letters or a reserved double underscore,
// that have a long extension or none, that come as Windows paths; and
// controls whose names were left empty. What Knobwright makes of it must
// compile, with the shipped templates, as any other design.
#include <string>
#include <vector>

#include "CodegenTestSupport.h"

namespace kw::test {

// The image files in the order the design first uses them; the first is used
// twice, so it is one file fewer than uses.
inline const std::vector<std::string> kProblemImagePaths = {
    "/a/knob.png",     "/b/knob.png",       "/c/knob_2.png", "/gfx/Back.png",  "/gfx/knob-2.png",
    "/gfx/my knob.png", "/gfx/kn\xC3\xB6" "b.png", "/gfx/knob.jpeg", "/gfx/knob.tiff", "/gfx/knob",
    "/gfx/.png",       "C:\\gfx\\knob.png", "/gfx/2knob.png", "/gfx/class.png", "/gfx/a__b.png",
    "/a/knob.png",
};
inline constexpr std::size_t kProblemImageFiles = 15;

// Appends to design, for each path above, an unnamed copy of one of the
// catalogue's types CAnimKnob, CKnob and CVerticalSlider in turn, placed in
// a row, with the path as every one of its images (the background's linked
// to the background for every third control). The catalogue is the shipped one.
inline void AddProblemNameControls(Design& design, const ControlList& catalogue) {
    const char* types[] = {"CAnimKnob", "CKnob", "CVerticalSlider"};
    std::size_t index = 0;
    for (const std::string& path : kProblemImagePaths) {
        const ControlRecord* type = nullptr;
        for (const auto& entry : catalogue)
            if (entry->class_name == types[index % 3]) type = entry.get();
        if (!type) return;  // not the shipped catalogue: the caller's check fails
        auto control = ControlRecord::CopyOf(*type);
        const std::string x = std::to_string(40 * index);
        for (const auto& [property, value] : NamedValues{
                 {"tag", std::to_string(index)}, {"pos_x", x}, {"pos_y", "10"}, {"size_width", "30"},
                 {"size_height", "30"}, {"transparent", "true"}, {"min_pos", "10"}, {"max_pos", "30"}})
            control->SetProperty(property, value);
        for (const ImageSlot& slot : type->images) {
            const bool background = slot.name == "background" && index % 3 == 2;
            control->SetImagePath(slot.name, background ? "hBack" : path);
            if (background) control->SetImageBitmapName(slot.name, "hBack");
        }
        design.placed_controls.Append(std::move(control));
        ++index;
    }
}

}  // namespace kw::test
