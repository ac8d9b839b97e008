#pragma once
// Names that the generated code gives to image files.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/ControlList.h"

namespace kw {

// The background's variable and tag: the templates declare them, so no image
// file may take them.
inline constexpr auto& kBackgroundVariable = kBackgroundImage;
inline constexpr char kBackgroundTag[] = "kBack";

// "h" and the file's base name: the text after the last / or \ (on every
// platform, so a path typed the Windows way works too) without the text from
// its last dot on, every character an identifier cannot hold made one _
// (runs of them one _ too). knob.png gives hknob, my knob-2.jpeg hmy_knob_2.
// Unique only together with the other names of a design: see AssignBitmapNames.
std::string BitmapVariableName(std::string_view path);

// The variable with its first character replaced by k: hknob gives kknob.
std::string ImageTag(std::string_view variable);

// Calls visit with each image the generated code names: per control the
// indexes below NumImages that have a slot (a larger NumImages names nothing
// more), index i reaching the first slot of slot i's name as the lookup by
// name does, and only slots with a file that is not the background.
template <typename Controls, typename Visit>
void ForEachImageInUse(Controls& placed_controls, Visit visit) {
    for (auto& control : placed_controls) {
        auto& images = control->images;
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(control->NumImages, 0)), images.size());
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t first = 0;
            while (images[first].name != images[i].name) ++first;
            auto& slot = images[first];
            if (!slot.file_path.empty() && slot.file_path != kBackgroundVariable) visit(slot);
        }
    }
}

// Rebuilds bitmap_names and every slot's bitmap_name from the image files in
// use: one variable per distinct path, in the order the controls first use
// them. A variable that another file, the background or a control's typed
// name already has (or whose tag one has) gets _2, _3, ... appended (2, 3,
// ... after a trailing _), the first one free and not wanted by another file
// for itself; so a file whose name no other file shares keeps its plain name.
void AssignBitmapNames(ControlList& placed_controls, std::vector<std::string>& bitmap_names);

}  // namespace kw
