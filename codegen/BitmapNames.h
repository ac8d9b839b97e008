#pragma once
// Names that the generated code gives to image files.
#include <string>
#include <string_view>
#include <vector>

#include "model/ControlList.h"

namespace kw {

// The characters that end the directory part of a path on this platform.
std::string PathSeparators();

// "h" and the path's base name without its last four characters (the dot and
// a three-letter extension); "h" alone when nothing is left.
std::string BitmapVariableName(std::string_view path, std::string_view separators);

// The variable with its first character replaced by k: hknob gives kknob.
std::string ImageTag(std::string_view variable);

// AssignBitmapNames, then FillEmptyValues on every control, in one walk over
// the design instead of two.
void AssignBitmapNamesAndFillEmptyValues(ControlList& placed_controls, std::vector<std::string>& bitmap_names);

}  // namespace kw
