// Generate on Windows when Windows refuses: a folder in the way or gone, a
// read-only file, a file another program holds open, a full disk, a name
// Windows keeps for itself. Each is one box naming the file and Windows'
// reason, both old files byte for byte, and nothing else in the folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "CodegenTestSupport.h"
#include "codegen/FileSystem.h"
#include "support/WindowsFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

using test::Config;
using test::Design;
using test::TempDir;

const std::string kBoxCaption = "Look!  An elephant!";
const std::string kOldHeader = "// the user's own header\n";
const std::string kOldSource = "// the user's own source\n";

// At a path of any length, as the program lists a folder.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names = fsys::NamesIn(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::string WriteFailure(const std::string& file, const std::string& reason) {
    return "Could not write '" + file + "': " + reason + ". Neither file was changed.\n";
}

class WindowsOutput : public ::testing::Test {
protected:
    void SetUp() override {
        config_ = dir_.Write("DefaultControls.xml", Config("", "header text", "source text"));
    }

    // Generates Keep.h and Keep.cpp in folder over the old pair (made unless
    // something is there already) and expects the one box.
    void ExpectRefused(const std::string& folder, const std::string& named, const std::string& reason,
                       const std::string& config = "") {
        const std::string keep = folder + "\\Keep";
        if (!fs::exists(test::NativePath(keep + ".h"))) test::WriteUtf8(keep + ".h", kOldHeader);
        if (!fs::exists(test::NativePath(keep + ".cpp"))) test::WriteUtf8(keep + ".cpp", kOldSource);
        const auto before = FilesIn(folder);
        Design design;
        RecordingReporter reporter;
        GenerateCode(design.placed_controls, design.bitmap_names, keep, "Keep", reporter,
                     config.empty() ? config_ : config);
        EXPECT_EQ(reporter.failures, (std::vector<Failure>{{WriteFailure(named, reason), kBoxCaption}}));
        EXPECT_EQ(FilesIn(folder), before) << "a temporary or a second name was left behind";
        for (const auto& [file, old] : {std::pair{".h", kOldHeader}, std::pair{".cpp", kOldSource}})
            if (fs::is_regular_file(test::NativePath(keep + file))) {
                EXPECT_EQ(test::ReadUtf8(keep + file), old) << file;
            }
    }

    std::string Folder(const std::string& name) {
        const std::string folder = root_ + "\\" + name;
        fs::create_directories(test::NativePath(folder));
        return folder;
    }

    TempDir dir_;
    std::string root_ = test::Utf8Path(dir_.path());
    std::string config_;
};

TEST_F(WindowsOutput, AFolderInTheWayOrGone) {
    for (const char* file : {".h", ".cpp"}) {
        SCOPED_TRACE(file);
        const std::string folder = Folder(std::string("in-the-way") + file);
        fs::create_directory(test::NativePath(folder + "\\Keep" + file));
        ExpectRefused(folder, folder + "\\Keep" + file, "Is a directory");
    }
    const std::string gone = root_ + "\\gone";
    Design design;
    RecordingReporter reporter;
    GenerateCode(design.placed_controls, design.bitmap_names, gone + "\\Keep", "Keep", reporter, config_);
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{WriteFailure(gone + "\\Keep.h", windows::Reason(ERROR_PATH_NOT_FOUND)),
                                     kBoxCaption}}));
    EXPECT_EQ(FilesIn(root_), (std::vector<std::string>{"DefaultControls.xml", "in-the-way.cpp", "in-the-way.h"}));
}

// Windows replaces no read-only file; Knobwright says so before it makes
// anything. A read-only file that already holds the new bytes needs no
// change and is no failure.
TEST_F(WindowsOutput, AReadOnlyFileIsReportedByNameAndNothingChanges) {
    for (const char* file : {".h", ".cpp"}) {
        SCOPED_TRACE(file);
        const std::string folder = Folder(std::string("read-only") + file);
        const std::string locked = folder + "\\Keep" + file;
        test::WriteUtf8(locked, file == std::string(".h") ? kOldHeader : kOldSource);
        ASSERT_TRUE(::SetFileAttributesW(windows::WidePath(locked)->c_str(), FILE_ATTRIBUTE_READONLY));
        ExpectRefused(folder, locked, windows::Reason(ERROR_FILE_READ_ONLY));
        EXPECT_TRUE(::GetFileAttributesW(windows::WidePath(locked)->c_str()) & FILE_ATTRIBUTE_READONLY);
    }
    const std::string folder = Folder("read-only-as-generated");
    for (const auto& [file, bytes] : {std::pair{".h", "header text"}, std::pair{".cpp", "source text"}}) {
        test::WriteUtf8(folder + "\\Same" + file, bytes);
        ::SetFileAttributesW(windows::WidePath(folder + "\\Same" + file)->c_str(), FILE_ATTRIBUTE_READONLY);
    }
    Design design;
    RecordingReporter reporter;
    EXPECT_TRUE(GenerateCode(design.placed_controls, design.bitmap_names, folder + "\\Same", "Same", reporter,
                             config_));
    EXPECT_TRUE(reporter.failures.empty());
}

// A file that another program holds open without letting others remove it
// (an editor, a compiler) cannot be replaced: found before either file
// changes, so the other one is not replaced either.
TEST_F(WindowsOutput, AFileAnotherProgramHoldsOpenIsReportedByNameAndNothingChanges) {
    for (const char* file : {".h", ".cpp"}) {
        SCOPED_TRACE(file);
        const std::string folder = Folder(std::string("held") + file);
        const std::string held = folder + "\\Keep" + file;
        test::WriteUtf8(held, file == std::string(".h") ? kOldHeader : kOldSource);
        const HANDLE holder = ::CreateFileW(windows::WidePath(held)->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        ExpectRefused(folder, held, windows::Reason(ERROR_SHARING_VIOLATION));
        ::CloseHandle(holder);
    }
}

// A real full disk: the runner mounts a small empty file system and names it
// (as Windows sees it) in KW_TEST_FULL_DISK; the test fills it.
TEST_F(WindowsOutput, AFullDiskKeepsTheOldFiles) {
    const char* full = std::getenv("KW_TEST_FULL_DISK");
    if (!full || !*full) GTEST_SKIP() << "no full disk given (KW_TEST_FULL_DISK): the runner mounts one as root";
    const std::string folder = full;
    test::WriteUtf8(folder + "\\Keep.h", kOldHeader);
    test::WriteUtf8(folder + "\\Keep.cpp", kOldSource);
    {
        const HANDLE filler = ::CreateFileW(windows::WidePath(folder + "\\filler")->c_str(), GENERIC_WRITE, 0,
                                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(filler, INVALID_HANDLE_VALUE);
        const std::string block(4096, 'x');
        DWORD wrote = 0;
        while (::WriteFile(filler, block.data(), static_cast<DWORD>(block.size()), &wrote, nullptr) && wrote) {}
        ::CloseHandle(filler);
    }
    // The header alone no longer fits.
    const std::string config = dir_.Write("Big.xml", Config("", std::string(100000, 'h'), "source text"));
    ExpectRefused(folder, folder + "\\Keep.h", windows::Reason(ERROR_DISK_FULL), config);
}

// Editor names that are no file name on Windows, or that Windows would take
// for something else: refused with the reason, nothing written anywhere.
// Names Windows takes as they are get exactly those files.
TEST_F(WindowsOutput, NamesWindowsKeepsOrTakesApartAreRefusedAndNothingIsWritten) {
    const struct {
        std::string name;
        std::string reason;  // empty: written as named
    } rows[] = {
        {"CON", "Windows keeps the name CON for a device"},
        {"nul", "Windows keeps the name nul for a device"},
        {"aux.h", "Windows keeps the name aux for a device"},
        {"COM1", "Windows keeps the name COM1 for a device"},
        {"C:Editor", "Windows allows no ':' in a file name"},
        {"Ed|itor", "Windows allows no '|' in a file name"},
        {"Ed?", "Windows allows no '?' in a file name"},
        {"Editor.", ""},
        {"Editor ", ""},
        {"\xE7\xB7\xA8\xE9\x9B\x86", ""},  // 編集
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = Folder("names-" + std::to_string(&row - rows));
        const std::string output = folder + "\\" + row.name;
        Design design;
        RecordingReporter reporter;
        GenerateCode(design.placed_controls, design.bitmap_names, output, row.name, reporter, config_);
        if (row.reason.empty()) {
            EXPECT_TRUE(reporter.failures.empty());
            EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{row.name + ".cpp", row.name + ".h"}));
            EXPECT_EQ(test::ReadUtf8(output + ".h"), "header text");
        } else {
            EXPECT_EQ(reporter.failures,
                      (std::vector<Failure>{{WriteFailure(output + ".h", row.reason), kBoxCaption}}));
            EXPECT_TRUE(FilesIn(folder).empty());
        }
    }
    // Paths inside the name: a drive, a server's share, separators of both
    // kinds, all below a folder that does not hold them. Nothing is written
    // anywhere, the folders above included.
    for (const std::string name : {"C:\\Editor", "\\\\server\\share\\Editor", "sub/Editor", "sub\\Editor"}) {
        SCOPED_TRACE(name);
        const std::string folder = Folder("paths");
        Design design;
        RecordingReporter reporter;
        GenerateCode(design.placed_controls, design.bitmap_names, folder + "\\" + name, name, reporter, config_);
        ASSERT_EQ(reporter.failures.size(), 1u);
        EXPECT_TRUE(reporter.failures[0].message.starts_with("Could not write '" + folder + "\\" + name + ".h': "))
            << reporter.failures[0].message;
        EXPECT_TRUE(FilesIn(folder).empty());
    }
    EXPECT_EQ(FilesIn(root_).size(), std::size(rows) + 2);  // the folders above and DefaultControls.xml
}

// A temporary whose owner still runs stays; one named for a process of the
// same id that started at another time is a leftover, and goes, with its
// second name. The owner here is this very program, halfway through a file.
TEST_F(WindowsOutput, ALiveTemporaryStaysAndALeftoverGoes) {
    const std::string folder = Folder("temporaries");
    std::optional<OutputFile> unfinished(std::in_place, folder + "\\Ed.h");
    *unfinished += "half";
    std::vector<std::string> live = FilesIn(folder);
    ASSERT_EQ(live.size(), 1u);
    const std::string owner = *fsys::ProcessOwner();
    const std::string reused = ".Ed.h." + owner.substr(0, owner.find('-')) + "-1-Ab12Cd";
    test::WriteUtf8(folder + "\\" + reused, "half written");
    test::WriteUtf8(folder + "\\" + reused + ".old", "the old header");
    Design design;
    RecordingReporter reporter;
    EXPECT_TRUE(GenerateCode(design.placed_controls, design.bitmap_names, folder + "\\Ed", "Ed", reporter, config_));
    live.insert(live.end(), {"Ed.cpp", "Ed.h"});
    std::sort(live.begin(), live.end());
    EXPECT_EQ(FilesIn(folder), live) << "the live temporary must stay, the others go";
    unfinished.reset();
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Ed.cpp", "Ed.h"}));
}

// Folders named in any script, and a path past 260 characters: both files
// are written, and written again only when they change.
TEST_F(WindowsOutput, FoldersInAnyScriptAndPathsPastMaxPath) {
    std::string folder = root_ + "\\\xE5\x87\xBA\xE5\x8A\x9B";  // 出力
    for (const bool deep : {false, true}) {
        if (deep)
            while (folder.size() < 300) folder += "\\" + std::string(60, 'd');
        SCOPED_TRACE(folder.size());
        fs::create_directories(test::NativePath(folder));
        Design design;
        RecordingReporter reporter;
        const std::string output = folder + "\\SampleEditor";
        EXPECT_TRUE(GenerateCode(design.placed_controls, design.bitmap_names, output, "SampleEditor", reporter,
                                 config_));
        EXPECT_TRUE(reporter.failures.empty());
        EXPECT_EQ(test::ReadUtf8(output + ".h"), "header text");
        EXPECT_EQ(test::ReadUtf8(output + ".cpp"), "source text");
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"SampleEditor.cpp", "SampleEditor.h"}));
    }
}

}  // namespace
}  // namespace kw
