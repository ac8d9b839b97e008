/*
 * Calls GenerateCode with configs it cannot load and output paths it cannot write, then compares
 * the reported failures, the old files' bytes and the folder listing with what should be left. The
 * OutputInTheWay tests put something in the way first, then call ExpectRefused, ExpectUnchanged or
 * GenerateCode itself. Two of them mount a SmallFileSystem and skip where that fails. The tests
 * outside the fixture cover unreadable configs, replacement through links with modes kept, and
 * names that point out of the folder.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>

#include "CodegenTestSupport.h"
#ifndef _WIN32
#include "support/Unprivileged.h"
#endif

namespace kw {
namespace {

namespace fs = std::filesystem;

using test::Config;
using test::Design;
using test::GenerateIn;
using test::ReadFile;
using test::TempDir;

const std::string kBoxCaption = "Look!  An elephant!";
const std::string kOldHeader = "// the user's own header\n";
const std::string kOldSource = "// the user's own source\n";

// Sorted because directory_iterator gives names in no set order, and the tests compare whole
// lists. What is inside a subfolder is not listed.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The stream is a temporary, so the file is closed before the caller goes on. A path that cannot
// be opened is passed over in silence.
void WriteTo(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string WriteFailure(const std::string& file, const std::string& reason) {
    return "Could not write '" + file + "': " + reason + ". Neither file was changed.\n";
}

TEST(GenerateFailure, UnreadableConfigTouchesNoFileButStillUpdatesTheDesign) {
    // Tags that open and are never closed: the expected answer is the depth limit, so the parser
    // has to give up past level 200 instead of going on to the missing end tags.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const struct {
        const char* what;
        std::function<void(const TempDir&)> make;
        std::string description;
    } rows[] = {
        {"missing", [](auto&) {}, "Failed to open file"},
        {"a folder", [](auto& d) { fs::create_directory(d.File("DefaultControls.xml")); }, "Failed to open file"},
        {"empty", [](auto& d) { d.Write("DefaultControls.xml", ""); }, ""},
        // Half a template over a working editor would be as bad as none.
        {"an error after the header template",
         [](auto& d) {
             d.Write("DefaultControls.xml",
                     "<root><code_body><code><header>kept</header><source>x</sourc></code></code_body></root>");
         },
         "Error reading end tag."},
        {"100,000 levels deep", [&](auto& d) { d.Write("DefaultControls.xml", deep); },
         "Elements are nested more than 200 levels deep"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        row.make(dir);
        dir.Write("Kept.h", kOldHeader);
        dir.Write("Kept.cpp", kOldSource);
        Design design;
        ControlRecord& knob = design.Add("CDemoKnob", {{"name", ""}}, {{"handle", "/gfx/knob.png"}});
        // Kept has both files and New has neither, so a failed load must neither overwrite nor
        // create. Each pass has its own reporter, and the exact comparison below means one box per
        // call.
        for (const char* editor : {"Kept", "New"}) {
            RecordingReporter reporter;
            GenerateCode(design.placed_controls, design.bitmap_names, dir.File(editor), editor, reporter,
                         dir.File("DefaultControls.xml"));
            EXPECT_EQ(reporter.failures,
                      (std::vector<Failure>{{"Could not load config file 'DefaultControls.xml'. Error='" +
                                                 row.description + "'.\n",
                                             kBoxCaption}}));
        }
        EXPECT_EQ(ReadFile(dir.File("Kept.h")), kOldHeader);
        EXPECT_EQ(ReadFile(dir.File("Kept.cpp")), kOldSource);
        EXPECT_FALSE(fs::exists(dir.File("New.h")) || fs::exists(dir.File("New.cpp")));
        // Both passes ran over the same design, so the bitmap is listed once and not twice, and
        // the empty name was filled in with demoKnob1 and not numbered again by the second pass.
        EXPECT_EQ(design.bitmap_names, std::vector<std::string>{"hknob"});
        EXPECT_EQ(knob.GetProperty("name"), "demoKnob1");
    }
}

// Generation over an existing Keep.h / Keep.cpp when something is in the
// way: one box naming the file and the reason, both old files byte for byte,
// no temporary left behind, and nothing waits on a pipe.
class OutputInTheWay : public ::testing::Test {
protected:
    // The templates hold plain text and no tags, so the output is these exact bytes whatever the
    // design; AReadOnlyFolder writes the same two texts by hand to get files that need no change.
    void SetUp() override { config_ = dir_.Write("DefaultControls.xml", Config("", "header text", "source text")); }

    // The obstacle has to be in place before this is called, and named is the full path the box
    // must show. The folder itself must exist, since FilesIn throws on one that does not.
    void ExpectRefused(const fs::path& folder, const std::string& named, const std::string& reason) {
        const fs::path keep = folder / "Keep";
        // For a link to itself exists returns false without throwing, and WriteTo then fails to
        // open it and changes nothing. A pipe does exist, so it is not opened, which without a
        // reader would wait for ever.
        if (!fs::exists(keep.string() + ".h", ec_)) WriteTo(keep.string() + ".h", kOldHeader);
        if (!fs::exists(keep.string() + ".cpp", ec_)) WriteTo(keep.string() + ".cpp", kOldSource);
        const auto before = FilesIn(folder);
        Design design;
        RecordingReporter reporter;
        GenerateCode(design.placed_controls, design.bitmap_names, keep.string(), "Keep", reporter, config_);
        EXPECT_EQ(reporter.failures, (std::vector<Failure>{{WriteFailure(named, reason), kBoxCaption}}));
        EXPECT_EQ(FilesIn(folder), before) << "a temporary was left behind";
        // A folder, a pipe or a device is not read: it has no old bytes to compare, and the read
        // might not end. The file beside it is still checked.
        for (const auto& [file, old] : {std::pair{".h", kOldHeader}, std::pair{".cpp", kOldSource}})
            if (fs::is_regular_file(keep.string() + file, ec_)) {
                EXPECT_EQ(ReadFile(keep.string() + file), old) << file;
            }
    }

    // Generating the bytes the folder's Keep.h and Keep.cpp hold already.
    void ExpectUnchanged(const fs::path& folder) {
        const fs::path keep = folder / "Keep";
        // What is there now is the yardstick, because one caller has a header of 100,000 bytes.
        // config_ must still generate those same bytes.
        const auto before = FilesIn(folder);
        const std::string header = ReadFile(keep.string() + ".h"), source = ReadFile(keep.string() + ".cpp");
        Design design;
        RecordingReporter reporter;
        EXPECT_TRUE(GenerateCode(design.placed_controls, design.bitmap_names, keep.string(), "Keep", reporter,
                                 config_));
        EXPECT_EQ(reporter.failures, std::vector<Failure>{});
        EXPECT_EQ(FilesIn(folder), before);
        EXPECT_EQ(ReadFile(keep.string() + ".h"), header);
        EXPECT_EQ(ReadFile(keep.string() + ".cpp"), source);
    }

    TempDir dir_;
    std::string config_;
    std::error_code ec_;
};

// Pipes, links, permissions, mounts and the system's words: POSIX (Windows:
// GenerateFailureWindowsTest.cpp).
#ifndef _WIN32
// A small tmpfs of its own, so that a disk can really be full; skipped where
// the test may not mount one.
class SmallFileSystem {
public:
    // The folder must exist before anything can be mounted on it. A failed mount only leaves
    // Mounted() false.
    explicit SmallFileSystem(fs::path at) : at_(std::move(at)) {
        fs::create_directory(at_);
        mounted_ = ::mount("kw-test", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
        // Copied at once, before another call can change errno.
        if (!mounted_) why_ = std::strerror(errno);
    }
    // MNT_DETACH works even while something in the mount is still open. The object is a local of
    // the test, so this runs before the fixture's dir_ is destroyed.
    ~SmallFileSystem() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    // MS_REMOUNT changes the mount in place, so its files stay. The kernel refuses while a file
    // there is open for writing.
    bool MakeReadOnly() const {
        return ::mount("kw-test", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }
    // Fills what room is left.
    void Fill() const {
        // Call this only when Mounted() is true, or it fills the disk under the test folder. 256
        // KiB holds at most 64 blocks of 4096 bytes, so a failed write soon ends the loop.
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {}
    }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

// Opening a pipe for writing blocks while it has no reader, so a check made too late would show as
// a hang, not as a failed expectation.
TEST_F(OutputInTheWay, FoldersPipesAndDevicesAreRefusedBeforeAnythingIsWritten) {
    const struct {
        const char* what;
        const char* file;  // put in the way of this one
        std::function<void(const std::string&)> make;
        std::string reason;
    } rows[] = {
        {"a folder named like the header: no half pair", ".h", [](auto& p) { fs::create_directory(p); },
         "Is a directory"},
        {"a folder named like the source", ".cpp", [](auto& p) { fs::create_directory(p); }, "Is a directory"},
        {"a named pipe as the header", ".h", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "Not a regular file"},
        {"a named pipe as the source", ".cpp", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "Not a regular file"},
        {"a link to /dev/full as the source", ".cpp", [](auto& p) { fs::create_symlink("/dev/full", p); },
         "Not a regular file"},
        {"a link that points at itself", ".h", [](auto& p) { fs::create_symlink(p, p); },
         "Too many levels of symbolic links"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The row's index, 0 to 5, gives each obstacle its own folder. This needs row to be a
        // reference, since a copy lies outside the array.
        const fs::path folder = dir_.path() / std::to_string(&row - rows);
        fs::create_directory(folder);
        const std::string in_the_way = (folder / "Keep").string() + row.file;
        row.make(in_the_way);
        ExpectRefused(folder, in_the_way, row.reason);
    }
}

TEST_F(OutputInTheWay, AFolderThatIsGone) {
    const fs::path gone = dir_.path() / "gone";
    Design design;
    RecordingReporter reporter;
    GenerateCode(design.placed_controls, design.bitmap_names, (gone / "Keep").string(), "Keep", reporter, config_);
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{WriteFailure((gone / "Keep.h").string(), "No such file or directory"),
                                     kBoxCaption}}));
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"DefaultControls.xml"});
}

TEST_F(OutputInTheWay, AReadOnlyFolder) {
    // Root may write to a folder whatever its mode says, so the refusal can only be seen as
    // another user.
    test::AsUnprivilegedUser(dir_.path(), [&] {
        const fs::path locked = dir_.path() / "locked";
        fs::create_directory(locked);
        WriteTo((locked / "Keep.h").string(), kOldHeader);
        WriteTo((locked / "Keep.cpp").string(), kOldSource);
        // Done last, since no file could be created afterwards. Read and execute still allow the
        // listing and reading that ExpectRefused does.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        ExpectRefused(locked, (locked / "Keep.h").string(), "Permission denied");

        // Files that hold the generated bytes already need no write at all.
        const fs::path done = dir_.path() / "done";
        fs::create_directory(done);
        WriteTo((done / "Keep.h").string(), "header text");
        WriteTo((done / "Keep.cpp").string(), "source text");
        fs::permissions(done, fs::perms::owner_read | fs::perms::owner_exec);
        ExpectUnchanged(done);
    });
}

// A real full disk: a small tmpfs, filled up, so that the temporary runs out
// of room part way; then the same file system mounted read-only.
TEST_F(OutputInTheWay, AFullOrReadOnlyFileSystemKeepsTheOldFilesByteForByte) {
    const fs::path mount_point = dir_.path() / "small";
    const SmallFileSystem small(mount_point);
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.Why() << "); needs root in a namespace that allows it";

    WriteTo((mount_point / "Keep.h").string(), kOldHeader);
    WriteTo((mount_point / "Keep.cpp").string(), kOldSource);
    // Only the mount is filled; the config goes to dir_ above it. The new header's 100,000 bytes
    // are less than 256 KiB, so the same config succeeds once the filler is gone.
    small.Fill();
    // The header alone no longer fits.
    config_ = dir_.Write("DefaultControls.xml", Config("", std::string(100000, 'h'), "source text"));
    ExpectRefused(mount_point, (mount_point / "Keep.h").string(), "No space left on device");

    // With room again, both are replaced.
    fs::remove(mount_point / "filler");
    Design design;
    RecordingReporter reporter;
    GenerateCode(design.placed_controls, design.bitmap_names, (mount_point / "Keep").string(), "Keep", reporter,
                 config_);
    EXPECT_TRUE(reporter.failures.empty());
    EXPECT_EQ(ReadFile((mount_point / "Keep.h").string()), std::string(100000, 'h'));
    EXPECT_EQ(ReadFile((mount_point / "Keep.cpp").string()), "source text");

    // Read-only, which stops root as well, but not a Generate that changes
    // nothing.
    ASSERT_TRUE(small.MakeReadOnly()) << std::strerror(errno);
    // config_ still holds the templates just generated, so no write is needed. The next line
    // changes them, which makes one necessary.
    ExpectUnchanged(mount_point);
    config_ = dir_.Write("DefaultControls.xml", Config("", "other header", "other source"));
    GenerateCode(design.placed_controls, design.bitmap_names, (mount_point / "Keep").string(), "Keep", reporter,
                 config_);
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{WriteFailure((mount_point / "Keep.h").string(), "Read-only file system"),
                                     kBoxCaption}}));
    EXPECT_EQ(ReadFile((mount_point / "Keep.h").string()), std::string(100000, 'h'));
    EXPECT_EQ(ReadFile((mount_point / "Keep.cpp").string()), "source text");
}

// The source is written while the design is, a piece at a time, and fills
// the disk; the header is written only after it, and fails for want of room
// too. The file to name is the source.
TEST_F(OutputInTheWay, TheFileWhoseWriteFilledTheDiskIsTheOneNamed) {
    const fs::path mount_point = dir_.path() / "small";
    const SmallFileSystem small(mount_point);
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << small.Why() << "); needs root in a namespace that allows it";
    WriteTo((mount_point / "Keep.h").string(), kOldHeader);
    WriteTo((mount_point / "Keep.cpp").string(), kOldSource);
    // 2 << 20 is 2,097,152 bytes, eight times the mount's 256 KiB, so the source cannot fit even
    // though nothing was filled beforehand.
    config_ = dir_.Write("DefaultControls.xml", Config("", "header text", std::string(2 << 20, 's')));
    ExpectRefused(mount_point, (mount_point / "Keep.cpp").string(), "No space left on device");
}

TEST(GenerateOutput, ReplacesFilesKeepingTheirModeAndWritesThroughLinks) {
    TempDir dir;
    const std::string config = dir.Write("DefaultControls.xml", Config("", "new header", "new source"));
    fs::create_directory(dir.File("elsewhere"));
    dir.Write("elsewhere/Real.h", kOldHeader);
    fs::create_symlink("elsewhere/Real.h", dir.File("Sym.h"));
    dir.Write("Sym.cpp", kOldSource);
    // Mode 0640. A file created anew takes its mode from the umask, so a replacement has to carry
    // this one over.
    fs::permissions(dir.File("Sym.cpp"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Design design;
    RecordingReporter reporter;
    GenerateCode(design.placed_controls, design.bitmap_names, dir.File("Sym"), "Sym", reporter, config);
    EXPECT_TRUE(reporter.failures.empty());
    // The link stays a link; the file it points to gets the new text.
    EXPECT_TRUE(fs::is_symlink(dir.File("Sym.h")));
    EXPECT_EQ(ReadFile(dir.File("elsewhere/Real.h")), "new header");
    EXPECT_EQ(ReadFile(dir.File("Sym.cpp")), "new source");
    EXPECT_EQ(fs::status(dir.File("Sym.cpp")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", "Sym.cpp", "Sym.h", "elsewhere"}));
    EXPECT_EQ(FilesIn(dir.path() / "elsewhere"), std::vector<std::string>{"Real.h"});

    // A new file gets the mode the umask allows, as any created file would.
    const mode_t mask = ::umask(022);
    // The umask belongs to the whole process, so it is put back straight after this call, before a
    // failed ASSERT could leave the test.
    GenerateCode(design.placed_controls, design.bitmap_names, dir.File("Fresh"), "Fresh", reporter, config);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("Fresh.h").c_str(), &st), 0);
    // 0666 less the umask 022 is 0644; a file left at a private 0600 would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

#endif

TEST(GenerateFailure, NothingIsWrittenBesideTheTwoFiles) {
    TempDir dir;
    Design design;
    design.Add("CDemoKnob", {{"name", "../../escape"}}, {{"handle", "/gfx/../../x/knob.png"}});
    GenerateIn(dir, Config("<CDemoKnob><code><s><name/><handle/></s></code></CDemoKnob>", "<s/>", "<s/>"),
               design);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", "MyEditor.cpp", "MyEditor.h"}));

    // A zero byte in the output path would cut the name short: nothing opens.
    TempDir other;
    RecordingReporter reporter;
    const std::string config = other.Write("DefaultControls.xml", Config("", "h", "s"));
    // std::string keeps the zero byte and what follows it, while a C call would take the path to
    // end at My. The expected box also shows the path only up to there.
    GenerateCode(design.placed_controls, design.bitmap_names, other.File("My") + std::string(1, '\0') + "Editor",
                 "MyEditor", reporter, config);
    EXPECT_EQ(FilesIn(other.path()), std::vector<std::string>{"DefaultControls.xml"});
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{WriteFailure(other.File("My"), "Invalid argument"), kBoxCaption}}));
}

}  // namespace
}  // namespace kw
