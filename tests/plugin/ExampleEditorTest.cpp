// The editor shipped in examples/plugin/editor is what the generator writes
// for the sample skin's design file with the shipped templates; the runtime
// tests build a fresh one the same way, so the two must not drift apart. The
// design itself opens without a word: its pictures are there and its
// controls match their types in the shipped catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "ExampleDesign.h"
#include "design/DesignFile.h"
#include "design/OpenedDesign.h"
#include "fileinput/ImageFiles.h"
#include "model/Catalogue.h"
#include "model/ImageSlot.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

const std::string kSource = KW_SOURCE_DIR;

TEST(ExampleEditor, ShippedOneIsTheGeneratorsOutputForTheSampleDesign) {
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

TEST(ExampleEditor, TheSampleDesignOpensWithItsPicturesAndTypes) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string path = kSource + "/examples/sample-skin/SampleEditor.knobwright";
    std::string message;
    std::optional<Design> design = ReadDesignFile(path, message);
    ASSERT_TRUE(design) << message;
    EXPECT_EQ(design->places.background, kSource + "/examples/sample-skin/background.png");
    // No folder: Generate in the repository's sample would write the skin's
    // paths as this machine has them over the shipped editor.
    EXPECT_EQ(design->places.generate_folder, "");
    EXPECT_EQ(design->places.editor_name, "SampleEditor");
    // Every picture it names is there and decodes.
    RecordingReporter reporter;
    std::vector<std::string> files = {design->places.background};
    for (const auto& control : design->controls)
        for (const ImageSlot& slot : control->images)
            if (!slot.file_path.empty() && slot.file_path != kBackgroundImage) files.push_back(slot.file_path);
    for (const std::string& file : files) EXPECT_TRUE(LoadImageFile(file, reporter)->IsOk()) << file;
    EXPECT_TRUE(reporter.failures.empty());

    ControlCatalogue catalogue;
    LoadCatalogue(catalogue, reporter, kSource + "/DefaultControls.xml");
    EXPECT_EQ(CatalogueDifferences(design->controls, catalogue), "");
}

}  // namespace
}  // namespace kw
