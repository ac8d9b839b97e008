#pragma once
#include <memory>
#include <string>

#include "model/Picture.h"

namespace kw {

// The path and bitmap name that point an image at the design's background:
// the generated code's own variable for it.
inline constexpr char kBackgroundImage[] = "hBack";

// One image of a control. The decoded picture is held by every slot that
// shows it: the last one to let it go destroys it. Null while the slot has
// none, and when its file did not decode.
struct ImageSlot {
    std::string bitmap_name;  // CBitmap variable in generated code
    std::string name;         // at most 127 bytes
    std::string file_path;    // "" for none, "hBack" for the design's background
    std::shared_ptr<const Picture> bitmap;
};

}  // namespace kw
