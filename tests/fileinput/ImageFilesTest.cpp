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

namespace kw {
namespace {

class ImageFilesTest : public testing::Test {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }
    std::string SavePng(const std::string& name, unsigned char red, int width = 4) {
        wxImage image(width, 3);
        image.SetRGB(wxRect(0, 0, width, 3), red, 20, 30);
        image.InitAlpha();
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
