#pragma once
// What the class sections need to know of each placed control before
// replaying a section for it: which class it is of, and which layout of entry
// names it has, and what the name lists write of it. Worked out once per
// generation, so that each section pass
// neither looks up class names nor compares entry names again.
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/ControlList.h"

namespace kw {

struct DesignShapes {
    // Numbers in order of first appearance; equal numbers, equal class names.
    std::vector<std::size_t> class_of;
    std::size_t classes = 0;
    // Controls of one layout number are of one class and list the same
    // property and image names in the same order.
    std::vector<std::size_t> layout_of;
    // By class number.
    std::vector<std::string_view> class_names;
    // Each control's "name" value, "" when it has none. Views into the
    // records, which nothing changes while the files are written.
    std::vector<std::string_view> name_of;
};

DesignShapes ShapesOf(const ControlList& placed_controls);

}  // namespace kw
