// Writes the example plug-in's editor, from the sample skin's design file,
// with Knobwright's generator:
//   kw_make_example_editor [--with-meter] CATALOGUE IMAGE_DIR OUTPUT_PATH EDITOR_NAME [CONTROLS_FILE]
// (--with-meter: the design with a level meter added, for a second editor
// class) and, for the scripts and hosts that look at the editor, one line per
// control in CONTROLS_FILE: name class x y width height tag image.
#include <cstring>
#include <fstream>
#include <iostream>

#include "ExampleDesign.h"
#include "support/RecordingReporter.h"

int main(int argc, char** argv) {
    const bool with_meter = argc > 1 && std::strcmp(argv[1], "--with-meter") == 0;
    if (with_meter) {
        --argc;
        ++argv;
    }
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: " << argv[0]
                  << " [--with-meter] CATALOGUE IMAGE_DIR OUTPUT_PATH EDITOR_NAME [CONTROLS_FILE]\n";
        return 2;
    }
    kw::RecordingReporter reporter;
    if (argc == 6) {
        std::ofstream controls(argv[5]);
        for (const kw::example::PlacedControl& c :
             with_meter ? kw::example::MeterControls(reporter) : kw::example::Controls(reporter))
            controls << c.name << ' ' << c.class_name << ' ' << c.x << ' ' << c.y << ' ' << c.width << ' '
                     << c.height << ' ' << c.tag << ' ' << (c.image.empty() ? "-" : c.image) << '\n';
        if (!controls) {
            std::cerr << "cannot write " << argv[5] << "\n";
            return 1;
        }
    }
    kw::example::Generate(argv[1], argv[2], argv[3], argv[4], reporter, with_meter);
    for (const kw::Failure& f : reporter.failures) std::cerr << f << "\n";
    return reporter.failures.empty() ? 0 : 1;
}
