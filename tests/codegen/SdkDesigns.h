#pragma once
// Designs that are generated with the shipped DefaultControls.xml and then
// compiled against the real VST3 SDK and VSTGUI headers.
#include <string>
#include <vector>

#include "CodegenTestSupport.h"
#include "model/ControlList.h"

namespace kw::test {

struct SdkDesign {
    std::string name;    // part of the test's name: letters and digits only
    std::string editor;  // the editor name given to Generate
    // Places the design's controls, copies of the shipped catalogue's types.
    void (*add_controls)(Design& design, const ControlCatalogue& shipped);
};

const std::vector<SdkDesign>& SdkDesigns();

}  // namespace kw::test
