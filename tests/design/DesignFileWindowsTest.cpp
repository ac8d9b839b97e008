// Design files on Windows: a device, a pipe or a folder where the design
// should be is refused without waiting; a Save that Windows refuses (a folder
// in the way or gone, a read-only file, a file another program holds open, a
// name Windows keeps or changes) is told by name, with the old file as it was
// and nothing left beside it; paths with drive letters and backslashes are
// stored relative with `/`; a design in a folder named in Japanese, at a path
// past 260 characters, opens as it was saved.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>

#include "codegen/FileSystem.h"
#include "design/DesignFile.h"
#include "design/DesignPaths.h"
#include "fileinput/ImageFiles.h"
#include "fileinput/WindowsFiles.h"
#include "support/BadDesignFiles.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/WindowsFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

const std::string kGood = test::DesignText(test::ControlText("", "    <property name=\"name\" value=\"knob1\"/>\n"));

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
// What another program holds open while the design is opened or saved.
using Held = std::unique_ptr<void, HandleCloser>;

Held Hold(HANDLE handle) {
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    return Held(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// A named pipe that nobody writes to or reads from: opened, it would wait.
Held Pipe(const std::string& name, DWORD direction) {
    return Hold(::CreateNamedPipeA(name.c_str(), direction, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr));
}

// A file another program holds open (an editor, a compiler), with the
// access it asked for and what it lets others do.
Held HeldOpen(const std::string& path, DWORD access, DWORD share) {
    return Hold(::CreateFileW(windows::WidePath(path)->c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names = fsys::NamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
}

void MakeFolder(const std::string& path) {
    ASSERT_TRUE(::CreateDirectoryW(windows::WidePath(path)->c_str(), nullptr)) << path;
}

class DesignFileWindows : public testing::Test {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }
    test::TempDir dir;
    std::string root = test::Utf8Path(dir.path());
};

TEST_F(DesignFileWindows, DevicesPipesFoldersAndHeldFilesAreRefusedWithoutWaiting) {
    const std::string pipe = "\\\\.\\pipe\\knobwright-design-" + std::to_string(::GetCurrentProcessId());
    const Held server = Pipe(pipe, PIPE_ACCESS_OUTBOUND);
    const std::string not_a_file = "it is a pipe, a device or a socket, not a file";
    const struct {
        std::string path;
        std::function<Held(const std::string&)> make;
        std::string wrong;  // empty: it opens
    } rows[] = {
        {pipe, nullptr, not_a_file},
        {"NUL", nullptr, not_a_file},
        {root + "\\CON", nullptr, not_a_file},
        {root + "\\aux.knobwright", nullptr, not_a_file},
        {"\\\\.\\C:", nullptr, not_a_file},
        {root + "\\folder.knobwright", [](const std::string& path) { MakeFolder(path); return Held(); },
         "it is a folder"},
        {root + "\\held.knobwright", [](const std::string& path) {
             test::WriteUtf8(path, kGood);
             return HeldOpen(path, GENERIC_WRITE, 0);
         }, "Permission denied"},
        // Only Save is refused there.
        {root + "\\read-only.knobwright", [](const std::string& path) {
             test::WriteUtf8(path, kGood);
             ::SetFileAttributesW(windows::WidePath(path)->c_str(), FILE_ATTRIBUTE_READONLY);
             return Held();
         }, ""},
        {root + "\\read by another.knobwright", [](const std::string& path) {
             test::WriteUtf8(path, kGood);
             return HeldOpen(path, GENERIC_READ, FILE_SHARE_READ);
         }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const Held holder = row.make ? row.make(row.path) : Held();
        std::string message;
        const std::optional<Design> design = ReadDesignFile(row.path, message);
        if (row.wrong.empty()) {
            ASSERT_TRUE(design) << message;
            ASSERT_EQ(design->controls.Count(), 1u);
            EXPECT_EQ(design->controls[0].GetProperty("name"), "knob1");
        } else {
            EXPECT_FALSE(design);
            EXPECT_EQ(message, "Could not open the design '" + row.path + "': " + row.wrong + ".");
        }
    }
    ::SetFileAttributesW(windows::WidePath(root + "\\read-only.knobwright")->c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Each in a folder of its own, which holds afterwards what it held before,
// the old design byte for byte.
TEST_F(DesignFileWindows, ASaveWindowsRefusesIsToldByNameAndTheOldFileStays) {
    const std::string pipe = "\\\\.\\pipe\\knobwright-save-" + std::to_string(::GetCurrentProcessId());
    const Held server = Pipe(pipe, PIPE_ACCESS_INBOUND);
    const std::string old = kGood;
    const struct {
        const char* what;
        const char* name;  // the design's name in its folder
        std::function<Held(const std::string& path)> make;
        std::string reason;
        bool read_only = false;
    } rows[] = {
        {"a folder in the way", "d.knobwright", [](const std::string& path) { MakeFolder(path); return Held(); },
         "Is a directory"},
        {"its folder gone", "gone\\d.knobwright", nullptr, windows::Reason(ERROR_PATH_NOT_FOUND)},
        {"a read-only file", "d.knobwright", [&](const std::string& path) {
             test::WriteUtf8(path, old);
             ::SetFileAttributesW(windows::WidePath(path)->c_str(), FILE_ATTRIBUTE_READONLY);
             return Held();
         }, windows::Reason(ERROR_FILE_READ_ONLY), true},
        {"a file another program holds open", "d.knobwright", [&](const std::string& path) {
             test::WriteUtf8(path, old);
             return HeldOpen(path, GENERIC_READ, FILE_SHARE_READ);
         }, windows::Reason(ERROR_SHARING_VIOLATION)},
        {"a name Windows keeps for a device", "aux.knobwright", nullptr, "Windows keeps the name aux for a device"},
        {"a name Windows would change", "d.knobwright.", nullptr,
         "Windows drops the dots and spaces at the end of a file name"},
    };
    ControlList controls;
    controls.Append(std::make_unique<ControlRecord>("CSlider"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string folder = root + "\\" + std::to_string(&row - rows);
        MakeFolder(folder);
        const std::string path = folder + "\\" + row.name;
        const Held holder = row.make ? row.make(path) : Held();
        const std::vector<std::string> before = FilesIn(folder);
        EXPECT_EQ(SaveDesignFile(path, controls, {}),
                  "Could not save the design to '" + path + "': " + row.reason + ". The file was not changed.");
        EXPECT_EQ(FilesIn(folder), before) << "a temporary or a second name was left behind";
        std::error_code ec;
        if (fs::is_regular_file(test::NativePath(path), ec)) {
            EXPECT_EQ(test::ReadUtf8(path), old);
        }
        if (row.read_only) {
            EXPECT_TRUE(::GetFileAttributesW(windows::WidePath(path)->c_str()) & FILE_ATTRIBUTE_READONLY);
            ::SetFileAttributesW(windows::WidePath(path)->c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    // A pipe is not waited on either.
    EXPECT_EQ(SaveDesignFile(pipe, controls, {}),
              "Could not save the design to '" + pipe + "': Not a regular file. The file was not changed.");
}

TEST(DesignPathsWindows, RelativeOnTheSameDriveOrShareAbsoluteOtherwiseAlwaysWithSlashes) {
    const struct {
        const char* path;
        const char* folder;
        const char* stored;
        const char* resolved;  // as the program holds it again
    } rows[] = {
        {"C:\\Users\\me\\skin\\knob.png", "C:\\Users\\me\\skin", "knob.png", "C:\\Users\\me\\skin\\knob.png"},
        {"C:\\Users\\me\\skin\\knob.png", "C:\\Users\\me\\designs", "../skin/knob.png", "C:\\Users\\me\\skin\\knob.png"},
        {"C:/Users/me/skin/knob.png", "C:\\Users\\me\\designs", "../skin/knob.png", "C:\\Users\\me\\skin\\knob.png"},
        {"C:\\Users\\me\\a\\b\\c.png", "C:\\Users\\me\\x\\y\\z", "../../../a/b/c.png", "C:\\Users\\me\\a\\b\\c.png"},
        {"C:\\Users\\me\\designs\\sub\\..\\skin\\.\\knob.png", "C:\\Users\\me\\designs", "skin/knob.png",
         "C:\\Users\\me\\designs\\skin\\knob.png"},
        {"C:\\Users\\me\\\xE6\x97\xA5\xE6\x9C\xAC\\knob.png", "C:\\Users\\me\\designs",  // 日本
         "../\xE6\x97\xA5\xE6\x9C\xAC/knob.png", "C:\\Users\\me\\\xE6\x97\xA5\xE6\x9C\xAC\\knob.png"},
        // Another drive, or nothing shared below the drive's root: absolute.
        {"D:\\skins\\knob.png", "C:\\Users\\me\\designs", "D:/skins/knob.png", "D:\\skins\\knob.png"},
        {"C:\\knob.png", "C:\\Users", "C:/knob.png", "C:\\knob.png"},
        // A server's share is a drive of its own.
        {"\\\\server\\share\\project\\skin\\knob.png", "\\\\server\\share\\project\\designs", "../skin/knob.png",
         "\\\\server\\share\\project\\skin\\knob.png"},
        {"//server/share/skin/sub/../knob.png", "\\\\server\\share\\skin\\designs", "../knob.png",
         "\\\\server\\share\\skin\\knob.png"},
        {"\\\\server\\share\\knob.png", "\\\\server\\share\\designs", "//server/share/knob.png",
         "\\\\server\\share\\knob.png"},
        {"\\\\server\\other\\designs\\knob.png", "\\\\server\\share\\designs", "//server/other/designs/knob.png",
         "\\\\server\\other\\designs\\knob.png"},
        {"\\\\other\\share\\designs\\knob.png", "\\\\server\\share\\designs", "//other/share/designs/knob.png",
         "\\\\other\\share\\designs\\knob.png"},
        {"C:\\skins\\knob.png", "\\\\server\\share\\skins", "C:/skins/knob.png", "C:\\skins\\knob.png"},
        {"\\\\server\\share\\skins\\knob.png", "C:\\skins", "//server/share/skins/knob.png",
         "\\\\server\\share\\skins\\knob.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const fs::path folder = FilePath(row.folder);
        EXPECT_EQ(StoredPath(row.path, folder), row.stored);
        EXPECT_EQ(ResolvedPath(row.stored, folder), row.resolved);
    }
    // Written by hand on Windows, with backslashes; from the root of the
    // design's drive or share; above the root of a share, as above the root
    // of a drive, is that root.
    EXPECT_EQ(ResolvedPath("..\\skin\\knob.png", FilePath("C:\\Users\\me\\designs")), "C:\\Users\\me\\skin\\knob.png");
    EXPECT_EQ(ResolvedPath("/skins/knob.png", FilePath("C:\\Users\\me\\designs")), "C:\\skins\\knob.png");
    EXPECT_EQ(ResolvedPath("/skins/knob.png", FilePath("\\\\server\\share\\designs")), "\\\\server\\share\\skins\\knob.png");
    EXPECT_EQ(ResolvedPath("../../../knob.png", FilePath("\\\\server\\share\\designs")), "\\\\server\\share\\knob.png");
    // A design opened from a share or saved on one is named there.
    EXPECT_EQ(AbsolutePath("\\\\server\\share\\designs\\d.knobwright"), "\\\\server\\share\\designs\\d.knobwright");
    EXPECT_EQ(DesignFolder("\\\\server\\share\\d.knobwright").native(), L"\\\\server\\share");
}

TEST_F(DesignFileWindows, ADesignInAFolderNamedInJapanesePastMaxPathOpensAsSaved) {
    const std::string project = root + "\\\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
    const std::string pictures = project + "\\\xE7\x94\xBB\xE5\x83\x8F";  // 画像
    MakeFolder(project);
    MakeFolder(pictures);
    std::string deep = project, up;
    while (deep.size() < 300) {
        deep += "\\" + std::string(60, 'd');
        up += "../";
        MakeFolder(deep);
    }
    const std::string knob = pictures + "\\knob.png", back = pictures + "\\back.png";
    const std::string handle = deep + "\\\xE3\x81\xA4\xE3\x81\xBE\xE3\x81\xBF.png";  // つまみ.png, past 260 characters
    ASSERT_TRUE(test::WriteUtf8(knob, test::SolidPng(6, 4)));
    ASSERT_TRUE(test::WriteUtf8(back, test::SolidPng(9, 7)));
    ASSERT_TRUE(test::WriteUtf8(handle, test::SolidPng(3, 2)));

    ControlList controls;
    auto control = std::make_unique<ControlRecord>("CKnob");
    control->AddImage("background");
    control->AddImage("handle");
    control->SetImagePath("background", knob);
    control->SetImagePath("handle", handle);
    controls.Append(std::move(control));
    const DesignPlaces places{back, project + "\\\xE5\x87\xBA\xE5\x8A\x9B", "Ed"};  // 出力
    const std::string path = deep + "\\\xE3\x83\x87\xE3\x82\xB6\xE3\x82\xA4\xE3\x83\xB3.knobwright";  // デザイン
    const std::optional<std::string> saved = SaveDesignFile(path, controls, places);
    ASSERT_FALSE(saved) << *saved;

    const std::string text = test::ReadUtf8(path);
    for (const std::string& line : std::vector<std::string>{
             "<image name=\"background\" file=\"" + up + "\xE7\x94\xBB\xE5\x83\x8F/knob.png\"/>",
             "<image name=\"handle\" file=\"\xE3\x81\xA4\xE3\x81\xBE\xE3\x81\xBF.png\"/>",
             "<background file=\"" + up + "\xE7\x94\xBB\xE5\x83\x8F/back.png\"/>",
             "<generate folder=\"" + up + "\xE5\x87\xBA\xE5\x8A\x9B\" editor=\"Ed\"/>"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    std::string message;
    const std::optional<Design> opened = ReadDesignFile(path, message);
    ASSERT_TRUE(opened) << message;
    EXPECT_EQ(opened->places, places);
    ASSERT_EQ(opened->controls.Count(), 1u);
    EXPECT_EQ(opened->controls[0].GetImagePath("background"), knob);
    EXPECT_EQ(opened->controls[0].GetImagePath("handle"), handle);
    // The paths name the pictures themselves.
    RecordingReporter reporter;
    EXPECT_EQ(LoadImageFile(opened->controls[0].GetImagePath("background"), reporter)->GetSize(), wxSize(6, 4));
    EXPECT_EQ(LoadImageFile(opened->controls[0].GetImagePath("handle"), reporter)->GetSize(), wxSize(3, 2));
    EXPECT_EQ(LoadImageFile(opened->places.background, reporter)->GetSize(), wxSize(9, 7));
    EXPECT_TRUE(reporter.failures.empty()) << reporter.failures.front();

    const std::optional<std::string> again = SaveDesignFile(path, opened->controls, opened->places);
    ASSERT_FALSE(again) << *again;
    EXPECT_EQ(test::ReadUtf8(path), text) << "saved again";
}

}  // namespace
}  // namespace kw
