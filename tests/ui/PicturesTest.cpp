// Pictures are loaded once per file while something holds them, and kept
// only as the bitmap the canvas draws.
#include "ui/Pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "fileinput/ImageFiles.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/TintedPng.h"

namespace kw {
namespace {

// Each test works on files in its own temporary folder and loads them through LoadPicture, whose
// table of held pictures is static and outlives a test. TearDown requires the shared reporter to
// be empty, so tests that expect a refusal pass a local one instead.
class PicturesTest : public testing::Test {
protected:
    std::string SavePng(const std::string& name, unsigned char red, int width = 4) {
        return test::SaveTintedPng(dir, name, red, width);
    }
    // Reads back from the bitmap itself. SaveTintedPng clears alpha only at (width - 1, 2), so the
    // pixel at (0, 0) is opaque and keeps its exact red.
    static int RedAt(const BitmapPicture& picture, int x, int y) {
        return picture.Bitmap().ConvertToImage().GetRed(x, y);
    }
    test::TempDir dir;
    RecordingReporter reporter;  // nothing here is too large to open
    void TearDown() override { EXPECT_TRUE(reporter.failures.empty()); }
};

TEST_F(PicturesTest, OneFileGivesOnePictureWhileSomethingHoldsIt) {
    const std::string path = SavePng("knob.png", 200);
    auto first = LoadPicture(path, reporter);
    auto second = LoadPicture(path, reporter);
    ASSERT_NE(first, nullptr);
    // Compares pointers, so a second decode with identical pixels would still fail here.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetSize(), wxSize(4, 3));
    EXPECT_TRUE(first->Bitmap().HasAlpha());
    EXPECT_EQ(RedAt(*first, 0, 0), 200);

    // Let go by all, it is gone; the next load decodes the file again.
    const std::weak_ptr<const BitmapPicture> held = first;
    // Both owners must let go: the table holds only a weak_ptr, which does not keep the picture
    // alive.
    first.reset();
    second.reset();
    EXPECT_TRUE(held.expired());
    auto again = LoadPicture(path, reporter);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RedAt(*again, 0, 0), 200);
}

TEST_F(PicturesTest, AChangedFileIsDecodedAfreshAndTheOldPictureStays) {
    const std::string path = SavePng("knob.png", 200);
    auto before = LoadPicture(path, reporter);
    SavePng("knob.png", 90, 5);
    // Some file systems keep coarse times; the size differs anyway.
    auto after = LoadPicture(path, reporter);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(before, after);
    // The reload drops the table's entry for the path, but this shared_ptr still owns the 4-wide
    // picture.
    EXPECT_EQ(before->GetWidth(), 4);
    EXPECT_EQ(after->GetWidth(), 5);
    EXPECT_EQ(RedAt(*after, 0, 0), 90);
    EXPECT_EQ(RedAt(*before, 0, 0), 200);
}

TEST_F(PicturesTest, AFileReplacedByAFifoIsNotServedFromMemory) {
    const std::string path = SavePng("knob.png", 200);
    auto held = LoadPicture(path, reporter);
    // The name must be free first, since mkfifo fails on an existing path. The picture stays held,
    // so only the changed stamp can keep it from being returned.
    std::filesystem::remove(path);
    ::mkfifo(path.c_str(), 0600);
    RecordingReporter told;
    EXPECT_EQ(LoadPicture(path, told), nullptr);
    EXPECT_EQ(told.failures,
              (std::vector<Failure>{{NotAFileMessage(path, "a pipe"), kImageCaption}}));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(RedAt(*held, 0, 0), 200);
}

TEST_F(PicturesTest, ARefusedFileGivesNoPictureEachTime) {
    const std::string junk = dir.Write("junk.png", "not a picture");
    RecordingReporter told;
    // A failed decode returns before anything is stored, so the second load reports again and two
    // equal failures are expected.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(LoadPicture(junk, told), nullptr);
    EXPECT_EQ(told.failures, (std::vector<Failure>(2, {UnknownFormatMessage(junk), kImageCaption})));
}

}  // namespace
}  // namespace kw
