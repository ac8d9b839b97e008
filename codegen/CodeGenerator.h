#pragma once
// Writes the editor's header and source from the templates of
// DefaultControls.xml, filled with the design's controls and images.
#include <string>
#include <vector>

#include "codegen/OutputFile.h"
#include "fileinput/ConfigDocument.h"
#include "fileinput/Reporter.h"
#include "model/ControlList.h"

namespace kw {

inline constexpr char kCodegenCaption[] = "Look!  An elephant!";

// Writes output_path + ".h" and output_path + ".cpp", both or neither. Reads
// the templates from config_path afresh at every call; when they cannot be
// read, no file is touched. True when both files hold what was generated,
// whether replaced or already identical. background_path is the design's
// background picture as the user chose it, "" for none; the source names it
// beside the image files.
bool GenerateCode(ControlList& placed_controls, std::vector<std::string>& bitmap_names,
                  const std::string& output_path, const std::string& editor_name,
                  Reporter& reporter, const std::string& config_path = kConfigFileName,
                  const std::string& background_path = "");

// "Could not write '<file>': <reason>. Neither file was changed.\n", or, in
// the rare case that the other file could not be put back,
// "... '<other file>' was replaced all the same.\n"
std::string OutputFailureMessage(const OutputFailure& failure);

}  // namespace kw
