#pragma once
// The design of the example plug-in's editor on the sample skin, as a user
// builds it in Knobwright, and its generation with the shipped templates.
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
const std::vector<PlacedControl>& Controls();
// The same with a level meter added last, for a second editor class of the
// plug-in: its images are the first one's and two more, under the same ids.
const std::vector<PlacedControl>& MeterControls();

// Writes output_path + ".h" and ".cpp" from the catalogue at catalogue_path;
// image files, the background (background.png) among them, are named
// image_dir + "/" + file, as the file dialog gives them.
void Generate(const std::string& catalogue_path, const std::string& image_dir,
              const std::string& output_path, const std::string& editor_name, Reporter& reporter,
              const std::vector<PlacedControl>& controls = Controls());

}  // namespace kw::example
