// Catalogue rows of the bad-input table that the model's own table leaves
// out: settings at and past the 32-bit range, entities that would decode to
// a zero byte, and names of 100,000 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "model/Catalogue.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

// Reads DefaultControls.xml holding the given list of classes, by its bare
// name as the program does; the file was fine, so nothing is reported.
class OneFile {
public:
    explicit OneFile(const std::string& classes) {
        dir_.Write("DefaultControls.xml",
                   "<root><available_CControls>" + classes + "</available_CControls></root>");
        LoadCatalogue(catalogue, reporter);
        EXPECT_TRUE(reporter.failures.empty());
    }

    test::TempDir dir_;
    test::ScopedCwd cwd_{dir_.path()};
    RecordingReporter reporter;
    ControlCatalogue catalogue;
};

struct SettingsRow {
    const char* what;
    std::string settings;
    bool has_gui_image;
    int32_t num_images;
    int32_t num_stacked;
};

// One class with two images, its settings after them so NumImages counts.
TEST(CatalogueBadInputRows, OutOfRangeSettingsSaturateAndZeroEntitiesStayText) {
    const SettingsRow rows[] = {
        {"zero", "<NumImages>0</NumImages><NumStacked>0</NumStacked>", false, 0, 0},
        {"negative", "<NumImages>-1</NumImages><NumStacked>-3</NumStacked>", false, -1, -3},
        {"just past 32 bits", "<NumImages>2147483648</NumImages><NumStacked>-2147483649</NumStacked>",
         false, 2147483647, -2147483647 - 1},
        {"far past 64 bits",
         "<NumImages>99999999999999999999999999</NumImages><NumStacked>-99999999999999999999999</NumStacked>",
         false, 2147483647, -2147483647 - 1},
        {"an entity for byte zero stays literal, so no number and no true",
         "<NumStacked>&#x0;7</NumStacked><HasGUIImage>true&#x00;</HasGUIImage>", false, 2, 0},
        {"while other entities decode", "<NumStacked>&#x37;</NumStacked><HasGUIImage>tru&#x65;</HasGUIImage>",
         true, 2, 7},
    };
    for (const SettingsRow& row : rows) {
        SCOPED_TRACE(row.what);
        OneFile file("<CKnob><images><a/><b/></images><settings>" + row.settings +
                     "</settings></CKnob>");
        const ControlCatalogue& catalogue = file.catalogue;
        ASSERT_EQ(catalogue.Count(), 1u);
        EXPECT_EQ(catalogue[0].HasGUIImage, row.has_gui_image);
        EXPECT_EQ(catalogue[0].NumImages, row.num_images);
        EXPECT_EQ(catalogue[0].NumStacked, row.num_stacked);
    }
}

TEST(CatalogueBadInputRows, NamesOf100000BytesAreCutTo127) {
    const std::string cls(100000, 'C'), prop(100000, 'p'), image(100000, 'i');
    OneFile file("<" + cls + "><properties><" + prop + "/></properties><images><" + image +
                 "/></images></" + cls + ">");
    const ControlCatalogue& catalogue = file.catalogue;
    ASSERT_EQ(catalogue.Count(), 1u);
    EXPECT_EQ(catalogue[0].class_name, cls.substr(0, 127));
    EXPECT_EQ(catalogue[0].GetPropertyName(0), prop.substr(0, 127));
    EXPECT_EQ(catalogue[0].GetImageName(0), image.substr(0, 127));
    // The looked-up image name is held to 127 bytes as well.
    EXPECT_EQ(FirstImageName(cls, file.reporter), image.substr(0, 127));
    EXPECT_TRUE(file.reporter.failures.empty());
}

#ifndef _WIN32  // named pipes in a folder: POSIX only
TEST(CatalogueBadInputRows, ANamedPipeInPlaceOfTheFileIsNotWaitedOn) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("DefaultControls.xml").c_str(), 0600), 0);
    test::ScopedCwd cwd(dir.path());
    RecordingReporter reporter;
    ControlCatalogue catalogue;
    LoadCatalogue(catalogue, reporter);
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{"Could not load config file 'DefaultControls.xml'. "
                                     "Error='Failed to open file'.\n",
                                     "Please!  Not the glass figurine!"}}));
    EXPECT_EQ(catalogue.Count(), 0u);
}

#endif

}  // namespace
}  // namespace kw
