/*
 * Exercises LoadImageFile on small PNG files written to a temporary folder. Loads of an unchanged
 * file must share one block of pixels, a rewritten file must be decoded again, and a missing or
 * undecodable file must give an image that is not Ok. The same reporter goes into each load and
 * has to be empty at teardown, so unreadable files must not be reported as failures either.
 */
#include "model/ImageFiles.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include "support/TestFiles.h"

namespace kw {
namespace {

class ImageFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The handler list belongs to the whole process while SetUp runs before each test, so the
        // check keeps a second PNG handler from being added.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }
    std::string SavePng(const std::string& name, unsigned char red, int width = 4) {
        wxImage image(width, 3);
        image.SetRGB(wxRect(0, 0, width, 3), red, 20, 30);
        image.InitAlpha();
        // InitAlpha made the image opaque; this clears one corner pixel, (3, 2) at the default
        // width of 4, so the file really carries transparency.
        image.SetAlpha(width - 1, 2, 0);
        const std::string path = dir.File(name);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }
    test::TempDir dir;
    RecordingReporter reporter;  // nothing here is too large to open
    void TearDown() override { EXPECT_TRUE(reporter.failures.empty()); }
};

TEST_F(ImageFilesTest, SameFileSharesPixelsYetEachPictureActsAsItsOwn) {
    const std::string path = SavePng("knob.png", 200);
    auto first = LoadImageFile(path, reporter);
    auto second = LoadImageFile(path, reporter);
    ASSERT_TRUE(first->IsOk());
    EXPECT_EQ(first->GetRefData(), second->GetRefData());

    // A change through wx stays with the picture it was made to.
    second->SetRGB(0, 0, 1, 2, 3);
    EXPECT_EQ(first->GetRed(0, 0), 200);
    EXPECT_EQ(second->GetRed(0, 0), 1);
    EXPECT_NE(first->GetRefData(), second->GetRefData());

    // Destroying one leaves the other whole.
    auto third = LoadImageFile(path, reporter);
    // The third load came after the second picture was changed, so a red of 200 also shows that
    // the change never reached the shared pixels.
    first.reset();
    EXPECT_EQ(third->GetRed(0, 0), 200);
    EXPECT_TRUE(third->HasAlpha());
}

TEST_F(ImageFilesTest, ChangedFileIsDecodedAfresh) {
    const std::string path = SavePng("knob.png", 200);
    auto before = LoadImageFile(path, reporter);
    SavePng("knob.png", 90, 5);
    // Some file systems keep coarse times; the size differs anyway.
    auto after = LoadImageFile(path, reporter);
    EXPECT_EQ(before->GetWidth(), 4);
    EXPECT_EQ(after->GetWidth(), 5);
    EXPECT_EQ(after->GetRed(0, 0), 90);
    EXPECT_EQ(before->GetRed(0, 0), 200);
}

TEST_F(ImageFilesTest, UnreadableFilesGiveAnEmptyImage) {
    const std::string missing = dir.File("missing.png");
    EXPECT_FALSE(LoadImageFile(missing, reporter)->IsOk());
    const std::string junk = dir.Write("junk.png", "not a picture");
    EXPECT_FALSE(LoadImageFile(junk, reporter)->IsOk());
    EXPECT_FALSE(LoadImageFile(junk, reporter)->IsOk());
}

}  // namespace
}  // namespace kw
