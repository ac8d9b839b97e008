// Pictures and the catalogue opened on Windows: never waiting on a device or
// a pipe, in folders named in any script, at paths past 260 characters.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <wx/image.h>

#include "fileinput/ConfigDocument.h"
#include "fileinput/ImageFiles.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/WindowsFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Loads files through LoadImageFile and compares the outcome with the exact list of failures the
// reporter received. The files are built under one temporary folder, whose UTF-8 path is the start
// of most paths used. Kernel handles opened by a test stay open across the load, since they create
// the condition under test, and are closed only after the checks.
class ImageFilesWindows : public testing::Test {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }
    test::TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    std::string root = test::Utf8Path(dir.path());
};

TEST_F(ImageFilesWindows, DevicesPipesAndFoldersAreRefusedWithoutWaiting) {
    // A named pipe nobody writes to: opened for reading, it would wait.
    const std::string pipe = "\\\\.\\pipe\\knobwright-test-" + std::to_string(::GetCurrentProcessId());
    // The process id in the name keeps two runs at once from sharing a pipe. The server handle
    // must outlive the loop, because the pipe's name exists only while a handle to it is open.
    const HANDLE server = ::CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0,
                                             nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    fs::create_directory(dir.path() / "folder.png");
    // Windows reserves device names in every folder and with an extension too, so root\CON and
    // root\aux.png name devices although they look like files in the temporary folder.
    const struct {
        std::string path;
        std::string told;
    } rows[] = {
        {pipe, NotAFileMessage(pipe, "a pipe")},
        {"NUL", NotAFileMessage("NUL", "a device")},
        {root + "\\CON", NotAFileMessage(root + "\\CON", "a device")},
        {root + "\\aux.png", NotAFileMessage(root + "\\aux.png", "a device")},
        {"\\\\.\\C:", NotAFileMessage("\\\\.\\C:", "a device")},
        {root + "\\folder.png", NotAFileMessage(root + "\\folder.png", "a folder")},
        {root + "\\missing.png", "Can't load image from file '" + root + "\\missing.png': file does not exist."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        RecordingReporter told;
        EXPECT_FALSE(LoadImageFile(row.path, told)->IsOk());
        EXPECT_EQ(told.failures, (std::vector<Failure>{{row.told, kImageCaption}}));
    }
    ::CloseHandle(server);
}

TEST_F(ImageFilesWindows, PicturesInFoldersNamedInAnyScriptAndPastMaxPath) {
    const std::string png = test::SolidPng(5, 3);
    std::string deep = root + "\\\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
    ASSERT_TRUE(::CreateDirectoryW(windows::WidePath(deep)->c_str(), nullptr));
    const std::string shallow = deep + "\\knob.png";
    // CreateDirectoryW makes one level at a time, so each turn creates the folder it has just
    // appended. A turn adds 61 bytes, a backslash and 60 letters, well within the 255 characters a
    // single name may have.
    while (deep.size() < 300) {
        deep += "\\" + std::string(60, 'd');
        ASSERT_TRUE(::CreateDirectoryW(windows::WidePath(deep)->c_str(), nullptr)) << deep.size();
    }
    const std::string past_max_path = deep + "\\\xC3\xA4rger.png";  // ärger.png, past 260 characters
    for (const std::string& path : {shallow, past_max_path}) {
        SCOPED_TRACE(path.size());
        ASSERT_TRUE(test::WriteUtf8(path, png));
        RecordingReporter told;
        const auto image = LoadImageFile(path, told);
        EXPECT_TRUE(told.failures.empty()) << told.failures.front();
        ASSERT_TRUE(image->IsOk());
        EXPECT_EQ(image->GetSize(), wxSize(5, 3));
    }
    // The catalogue too, by a path of that kind.
    const std::string catalogue = deep + "\\DefaultControls.xml";
    ASSERT_TRUE(test::WriteUtf8(catalogue, "<root><available_CControls><CKnob/></available_CControls></root>"));
    ConfigDocument doc;
    EXPECT_TRUE(doc.LoadFile(catalogue)) << doc.ErrorDescription();
}

TEST_F(ImageFilesWindows, APictureAnotherProgramHoldsWithoutSharingIsReportedWithTheReason) {
    const std::string path = root + "\\held.png";
    ASSERT_TRUE(test::WriteUtf8(path, test::SolidPng(2, 2)));
    // Share mode 0 makes any other open of the file fail while this handle lives, even one that
    // only reads.
    const HANDLE held = ::CreateFileW(windows::WidePath(path)->c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingReporter told;
    EXPECT_FALSE(LoadImageFile(path, told)->IsOk());
    EXPECT_EQ(told.failures,
              (std::vector<Failure>{{"Can't load image from file '" + path + "': Permission denied.", kImageCaption}}));
    ::CloseHandle(held);
}

}  // namespace
}  // namespace kw
