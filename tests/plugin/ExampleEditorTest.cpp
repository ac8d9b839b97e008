// The editor shipped in examples/plugin/editor is what the generator writes
// for the example design with the shipped templates; the runtime tests build
// a fresh one the same way, so the two must not drift apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "ExampleDesign.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

const std::string kSource = KW_SOURCE_DIR;

TEST(ExampleEditor, ShippedOneIsTheGeneratorsOutputForTheExampleDesign) {
    test::TempDir dir;
    RecordingReporter reporter;
    // As the shipped one was written: images named relative to its folder.
    example::Generate(kSource + "/DefaultControls.xml", "../../sample-skin", dir.File("SampleEditor"),
                      "SampleEditor", reporter);
    EXPECT_TRUE(reporter.failures.empty());
    for (const char* extension : {".h", ".cpp"}) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(test::ReadFile(dir.File("SampleEditor") + extension),
                  test::ReadFile(kSource + "/examples/plugin/editor/SampleEditor" + extension))
            << "generate it again: kw_make_example_editor DefaultControls.xml ../../sample-skin "
               "SampleEditor SampleEditor, in examples/plugin/editor";
    }
}

}  // namespace
}  // namespace kw
