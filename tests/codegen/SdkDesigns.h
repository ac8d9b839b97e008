#pragma once
// Designs that are generated with the shipped DefaultControls.xml and then
// compiled against the real VST3 SDK and VSTGUI headers.
#include <string>
#include <utility>
#include <vector>

#include "model/ControlList.h"

namespace kw::test {

// One placed control as a user fills it in: a catalogue type, the property
// values typed (name, value) and the image files picked (slot, path). A path
// of "hBack" links the slot to the background, as the panel does.
struct ControlSpec {
    std::string class_name;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::pair<std::string, std::string>> images;
};

struct SdkDesign {
    std::string name;    // part of the test's name: letters and digits only
    std::string editor;  // the editor name given to Generate
    std::vector<ControlSpec> (*controls)(const ControlCatalogue& shipped);
};

const std::vector<SdkDesign>& SdkDesigns();

// The placed controls of a design, copied from the catalogue's entries so
// that every property and image slot of the type is present.
ControlList PlaceControls(const SdkDesign& design, const ControlCatalogue& shipped);

}  // namespace kw::test
