// Writes the example plug-in's editor with Knobwright's generator:
//   kw_make_example_editor CATALOGUE IMAGE_DIR OUTPUT_PATH EDITOR_NAME
#include <iostream>

#include "ExampleDesign.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " CATALOGUE IMAGE_DIR OUTPUT_PATH EDITOR_NAME\n";
        return 2;
    }
    kw::RecordingReporter reporter;
    kw::example::Generate(argv[1], argv[2], argv[3], argv[4], reporter);
    for (const kw::Failure& f : reporter.failures) std::cerr << f << "\n";
    return reporter.failures.empty() ? 0 : 1;
}
