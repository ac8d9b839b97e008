#pragma once
// The design of the example plug-in's editor on the sample skin, as it ships
// beside the skin (examples/sample-skin/SampleEditor.knobwright) and a user
// opens it in Knobwright, and its generation with the shipped templates.
#include <string>
#include <vector>

#include "fileinput/Reporter.h"

namespace kw::example {

// A control of the design: where it is and the tag it edits.
struct PlacedControl {
    std::string name;
    std::string class_name;
    int x, y, width, height;
    int tag;
    std::string image;  // the first image's file in the skin, "" for none
};

// The controls in the order they are inserted.
std::vector<PlacedControl> Controls(Reporter& reporter);
// The same with a level meter added last, for a second editor class of the
// plug-in: its images are the first one's and two more, under the same ids.
std::vector<PlacedControl> MeterControls(Reporter& reporter);

// Writes output_path + ".h" and ".cpp" from the catalogue at catalogue_path;
// the design's image files, its background among them, are named
// image_dir + "/" + file, as the file dialog gives them for pictures in
// image_dir. with_meter: the design of MeterControls.
void Generate(const std::string& catalogue_path, const std::string& image_dir,
              const std::string& output_path, const std::string& editor_name, Reporter& reporter,
              bool with_meter = false);

}  // namespace kw::example
