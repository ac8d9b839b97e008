#pragma once
// The image file behind each image tag, written into the generated source so
// that a plug-in's build can put every file under its resource name.
#include <string>
#include <string_view>
#include <vector>

#include "codegen/OutputFile.h"
#include "model/ControlList.h"

namespace kw {

// The distinct image files in use, in the order bitmap names are given to
// them: entry i is the file of bitmap name i.
std::vector<std::string_view> ImageFilesInUse(const ControlList& placed_controls);

// One comment line per image file: "// image <tag> <path>". Line breaks in
// the tag or the path become '?', so that neither ends the comment.
void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls,
                         const std::vector<std::string>& bitmap_names);

}  // namespace kw
