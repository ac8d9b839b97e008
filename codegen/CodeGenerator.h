#pragma once
// Writes the editor's header and source from the templates of
// DefaultControls.xml, filled with the design's controls and images.
#include <string>
#include <vector>

#include "model/ConfigDocument.h"
#include "model/ControlList.h"
#include "model/Reporter.h"

namespace kw {

inline constexpr char kCodegenCaption[] = "Look!  An elephant!";

// Writes output_path + ".h" and output_path + ".cpp". Reads the templates
// from config_path afresh at every call.
void GenerateCode(ControlList& placed_controls, std::vector<std::string>& bitmap_names,
                  const std::string& output_path, const std::string& editor_name,
                  Reporter& reporter, const std::string& config_path = kConfigFileName);

}  // namespace kw
