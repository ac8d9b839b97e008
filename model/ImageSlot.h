#pragma once
#include <memory>
#include <string>

#include <wx/image.h>

namespace kw {

// The path and bitmap name that point an image at the design's background:
// the generated code's own variable for it.
inline constexpr char kBackgroundImage[] = "hBack";

// One image of a control. The decoded picture belongs to the slot: replacing
// it or destroying the slot destroys it.
struct ImageSlot {
    std::string bitmap_name;  // CBitmap variable in generated code
    std::string name;         // at most 127 bytes
    std::string file_path;    // "" for none, "hBack" for the design's background
    std::unique_ptr<wxImage> bitmap;
};

}  // namespace kw
