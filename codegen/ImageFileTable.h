#pragma once
// The image file behind each image tag, written into the generated source so
// that a plug-in's build can put every file under its resource name.
#include <string>

#include "codegen/OutputFile.h"
#include "model/ControlList.h"

namespace kw {

// One comment line per image file: "// image <tag> <path>", the background
// first as kBack when the design has one (background_path not ""). Line
// breaks in the tag or the path become '?', so that neither ends the comment.
// Call after the bitmap names are given out.
void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls,
                         const std::string& background_path);

}  // namespace kw
