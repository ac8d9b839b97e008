#include "fileinput/ImageFiles.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <vector>

#include <wx/image.h>

#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/TintedPng.h"

namespace kw {
namespace {

class ImageFilesTest : public testing::Test {
protected:
    std::string SavePng(const std::string& name, unsigned char red, int width = 4) {
        return test::SaveTintedPng(dir, name, red, width);
    }
    test::TempDir dir;
    RecordingReporter reporter;  // nothing here is too large to open
    void TearDown() override { EXPECT_TRUE(reporter.failures.empty()); }
};

// What tells a picture loaded again apart from a changed file: the stamp of
// the very file each picture was decoded from (the sharing of pictures is
// the drawing side's, ui/Pictures).
TEST_F(ImageFilesTest, EachPictureComesWithTheStampOfTheFileItWasDecodedFrom) {
    const std::string path = SavePng("knob.png", 200);
    std::optional<FileVersion> read;
    auto first = LoadImageFile(path, reporter, &read);
    ASSERT_TRUE(first->IsOk());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read, StampOfFile(path));
    EXPECT_EQ(first->GetRed(0, 0), 200);
    EXPECT_TRUE(first->HasAlpha());

    SavePng("knob.png", 90, 5);
    std::optional<FileVersion> changed;
    LoadImageFile(path, reporter, &changed);
    ASSERT_TRUE(changed.has_value());
    EXPECT_NE(changed, read);
    EXPECT_EQ(changed, StampOfFile(path));

    // Nothing decoded, no stamp; nor for what is not a regular file.
    const std::string junk = dir.Write("junk.png", "not a picture");
    RecordingReporter told;
    std::optional<FileVersion> none = read;
    EXPECT_FALSE(LoadImageFile(junk, told, &none)->IsOk());
    EXPECT_FALSE(none.has_value());
    std::filesystem::create_directory(dir.File("folder.png"));
    EXPECT_FALSE(StampOfFile(dir.File("folder.png")).has_value());
    EXPECT_FALSE(StampOfFile(dir.File("missing.png")).has_value());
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

// Named pipes and /dev: POSIX only (Windows: ImageFilesWindowsTest.cpp).
#ifndef _WIN32
TEST_F(ImageFilesTest, OnlyRegularFilesAreReadAndNothingWaits) {
    ::mkfifo(dir.File("pipe.png").c_str(), 0600);
    std::filesystem::create_directory(dir.File("folder.png"));
    const std::string missing = dir.File("missing.png");
    const std::string junk = dir.Write("junk.png", "not a picture");
    const struct {
        std::string path;
        std::string told;
    } rows[] = {
        // Opened the usual way, a FIFO would wait for a writer for ever.
        {dir.File("pipe.png"), NotAFileMessage(dir.File("pipe.png"), "a pipe")},
        {dir.File("folder.png"), NotAFileMessage(dir.File("folder.png"), "a folder")},
        {"/dev/zero", NotAFileMessage("/dev/zero", "a device")},
        {missing, "Can't load image from file '" + missing + "': file does not exist."},
        {junk, UnknownFormatMessage(junk)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        RecordingReporter told;
        // Twice: a refusal is not remembered as a picture.
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(LoadImageFile(row.path, told)->IsOk());
        EXPECT_EQ(told.failures, (std::vector<Failure>(2, {row.told, kImageCaption})));
    }
}

TEST_F(ImageFilesTest, AFileReplacedByAFifoIsNotServedFromMemory) {
    const std::string path = SavePng("knob.png", 200);
    auto held = LoadImageFile(path, reporter);
    std::filesystem::remove(path);
    ::mkfifo(path.c_str(), 0600);
    RecordingReporter told;
    EXPECT_FALSE(LoadImageFile(path, told)->IsOk());
    EXPECT_EQ(told.failures.size(), 1u);
    EXPECT_TRUE(held->IsOk());
}

#endif

}  // namespace
}  // namespace kw
