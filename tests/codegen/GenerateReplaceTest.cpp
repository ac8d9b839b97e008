// What Generate does to the files already in the output folder: those whose
// bytes do not change stay exactly as they were (a build then has nothing to
// redo), and temporaries left by a Generate that was killed half way go.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "support/WindowsFiles.h"
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CodegenTestSupport.h"
#include "codegen/OutputFile.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

using test::Config;
using test::Design;
using test::ReadFile;
using test::TempDir;

// The header names only the controls; the source writes their positions.
const std::string kConfig = Config(
    "<CDemoKnob><code><create><name/>=<pos_x/>;<br/></create></code></CDemoKnob>",
    "class <name/> {<br/><controls_go_here/>};<br/>", "<create/>");

#ifdef _WIN32
// On Windows the file's index on its volume and its last write.
struct Identity {
    std::uint64_t index = 0;
    std::uint64_t modified = 0;
};

Identity IdentityOf(const std::string& path) {
    const HANDLE file = ::CreateFileW(windows::WidePath(path)->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                      FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_TRUE(::GetFileInformationByHandle(file, &info)) << path;
    ::CloseHandle(file);
    return {(std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
            (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime};
}

// A date long past, so that a file rewritten now could never keep it.
void Backdate(const std::string& path) {
    const HANDLE file = ::CreateFileW(windows::WidePath(path)->c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const FILETIME long_ago{0x256D4000u, 0x01BF53EBu};  // 2000-01-01
    EXPECT_TRUE(::SetFileTime(file, nullptr, &long_ago, &long_ago)) << path;
    ::CloseHandle(file);
}

bool Same(const Identity& a, const Identity& b) { return a.index == b.index && a.modified == b.modified; }
#else
struct Identity {
    ino_t inode = 0;
    timespec modified{};
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_ino, st.st_mtim};
}

// A date long past, so that a file rewritten now could never keep it.
void Backdate(const std::string& path) {
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

bool Same(const Identity& a, const Identity& b) {
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}
#endif

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GenerateReplace : public ::testing::Test {
protected:
    void SetUp() override {
        config = dir.Write("DefaultControls.xml", kConfig);
        knob = &design.Add("CDemoKnob", {{"name", "knob"}, {"pos_x", "10"}});
    }

    bool Generate(const std::string& name = "Ed") {
        reporter.failures.clear();
        return GenerateCode(design.placed_controls, design.bitmap_names, dir.File(name), name, reporter,
                            config);
    }

    TempDir dir;
    std::string config;
    Design design;
    ControlRecord* knob = nullptr;
    RecordingReporter reporter;
};

TEST_F(GenerateReplace, AFileThatWouldNotChangeKeepsItsDateAndInodeWhileTheOtherIsReplaced) {
    ASSERT_TRUE(Generate());
    const std::string header = dir.File("Ed.h"), source = dir.File("Ed.cpp");
    Backdate(header);
    Backdate(source);
    const Identity header_before = IdentityOf(header), source_before = IdentityOf(source);
    const std::string header_bytes = ReadFile(header);

    knob->SetProperty("pos_x", "40");  // the source changes, the header does not
    EXPECT_TRUE(Generate());
    EXPECT_TRUE(reporter.failures.empty());
    EXPECT_EQ(ReadFile(header), header_bytes);
    EXPECT_TRUE(Same(IdentityOf(header), header_before));
    EXPECT_EQ(ReadFile(source), "knob=40;\n");
    EXPECT_FALSE(Same(IdentityOf(source), source_before));
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", "Ed.cpp", "Ed.h"}));
}

TEST_F(GenerateReplace, WhenNeitherFileWouldChangeNothingIsTouchedAndGenerateSucceeds) {
    ASSERT_TRUE(Generate());
    const std::string header = dir.File("Ed.h"), source = dir.File("Ed.cpp");
    Backdate(header);
    Backdate(source);
    const Identity header_before = IdentityOf(header), source_before = IdentityOf(source);

    EXPECT_TRUE(Generate());
    EXPECT_TRUE(reporter.failures.empty());
    EXPECT_TRUE(Same(IdentityOf(header), header_before));
    EXPECT_TRUE(Same(IdentityOf(source), source_before));
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", "Ed.cpp", "Ed.h"}));
}

TEST_F(GenerateReplace, SameLengthButOtherBytesIsReplaced) {
    ASSERT_TRUE(Generate());
    const std::string source = dir.File("Ed.cpp");
    dir.Write("Ed.cpp", "knob=99;\n");  // the user's edit, as long as the generated text
    EXPECT_TRUE(Generate());
    EXPECT_EQ(ReadFile(source), "knob=10;\n");
}

TEST_F(GenerateReplace, ALeftoverTemporaryOfTheProgramGoesAndALookAlikeStays) {
    // What a Generate of "Ed" killed half way can leave: the temporaries of
    // both files and the second name of an old header.
    const std::vector<std::string> leftovers = {".Ed.h.Ab12Cd", ".Ed.cpp.zZ09yY", ".Ed.h.Qw3rTy.old"};
    const std::vector<std::string> look_alikes = {
        ".Ed.h.Ab12C",        // five characters
        ".Ed.h.Ab12Cde",      // seven
        ".Ed.h.Ab_2Cd",       // not a letter or digit
        ".Ed.h.Ab12Cd~",      // an editor's backup of one
        ".Ed.h.Ab12Cd.bak",   // not the old contents' name
        "Ed.h.Ab12Cd",        // not hidden
        ".Ed.hpp.Ab12Cd",     // another file's
        ".Other.h.Ab12Cd",    // another editor's
#ifndef _WIN32  // where names differing in case only are one file, it is the leftover
        ".ed.h.Ab12Cd",       // names are case-sensitive
#endif
    };
    for (const std::string& name : leftovers) dir.Write(name, "half written");
    for (const std::string& name : look_alikes) dir.Write(name, "the user's");
    // Names of the right form that are no plain file of the program.
    fs::create_directory(dir.File(".Ed.h.Dir123"));
    dir.Write("target", "linked to");
    // A link (Linux's: Wine shows one as the very file it leads to, and a
    // link on Windows needs a privilege).
#ifndef _WIN32
    fs::create_symlink("target", dir.File(".Ed.h.Lnk123"));
#endif

    ASSERT_TRUE(Generate());
    std::vector<std::string> expected = look_alikes;
    expected.insert(expected.end(), {".Ed.h.Dir123", "DefaultControls.xml", "Ed.cpp", "Ed.h", "target"});
#ifndef _WIN32
    expected.push_back(".Ed.h.Lnk123");
#endif
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(dir.path()), expected);
    for (const std::string& name : look_alikes) EXPECT_EQ(ReadFile(dir.File(name)), "the user's") << name;
    EXPECT_EQ(ReadFile(dir.File("target")), "linked to");
}

TEST_F(GenerateReplace, ANewHeaderBesideAnOldSourceIsMendedByTheNextGenerate) {
    // A crash between the two renames: the header is new, the source old,
    // and the old header's second name is still there.
    ASSERT_TRUE(Generate());
    knob->SetProperty("pos_x", "40");
    dir.Write(".Ed.h.AAAAAA.old", ReadFile(dir.File("Ed.h")));
    EXPECT_TRUE(Generate());
    EXPECT_EQ(ReadFile(dir.File("Ed.cpp")), "knob=40;\n");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", "Ed.cpp", "Ed.h"}));
}

TEST_F(GenerateReplace, NamesCutToTheSameTemporaryStemStillWriteBothFiles) {
    // Past 100 bytes the two files' temporaries share their stem; clearing
    // one file's leftovers must not take the other's live temporary.
    const std::string name(110, 'E');
    ASSERT_TRUE(Generate(name));
    EXPECT_EQ(ReadFile(dir.File(name + ".cpp")), "knob=10;\n");
    EXPECT_NE(ReadFile(dir.File(name + ".h")).find("class " + name), std::string::npos);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"DefaultControls.xml", name + ".cpp", name + ".h"}));
}

// Processes of its own: POSIX (Windows: GenerateFailureWindowsTest.cpp).
#ifndef _WIN32
// A child process that holds what it was asked to make until the parent
// lets it go, and then ends at once, with no clean-up of its own, as a
// program killed half way does.
class Holder {
public:
    template <typename Make>
    explicit Holder(Make make) {
        int ready[2], release[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            make();
            char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not get ready";
        ::close(ready[0]);
    }
    ~Holder() { End(); }
    void End() {
        if (pid_ <= 0) return;
        ::close(release_);
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

std::vector<std::string> HiddenIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const std::string& name : FilesIn(dir))
        if (name.starts_with(".")) names.push_back(name);
    return names;
}
#endif

#ifndef _WIN32
TEST_F(GenerateReplace, ATemporaryGoesOnlyOnceItsOwnerIsGone) {
    // Another program in the middle of writing Ed.h: its temporary is there.
    Holder other([&] {
        auto* unfinished = new OutputFile(dir.File("Ed.h"));
        *unfinished += "half";
    });
    const std::vector<std::string> live = HiddenIn(dir.path());
    ASSERT_EQ(live.size(), 1u);
    // Ours, as its name says, but of a process that started at another
    // time: the program that made it is gone, and another got its number.
    const std::string reused = ".Ed.h." + std::to_string(::getpid()) + "-1-Ab12Cd";
    dir.Write(reused, "half written");
    dir.Write(reused + ".old", "the old header");

    ASSERT_TRUE(Generate());
    EXPECT_EQ(HiddenIn(dir.path()), live) << "the live temporary must stay, the others go";
    other.End();
    ASSERT_TRUE(Generate());
    EXPECT_EQ(HiddenIn(dir.path()), std::vector<std::string>{});
}

// Two programs generating one editor into one folder at the same time: each
// run of either succeeds, and in the end the folder holds one whole pair of
// files and nothing else. Each keeps generating until both have done their
// runs, so that the runs of one fall among those of the other, however the
// two are scheduled.
TEST_F(GenerateReplace, TwoProgramsGeneratingIntoOneFolderNeverFailEachOther) {
    constexpr long kRuns = 200;
    auto* const runs = static_cast<std::atomic<long>*>(
        ::mmap(nullptr, 2 * sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(runs, MAP_FAILED);
    new (runs) std::atomic<long>[2]{0, 0};
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> programs;
    for (int program = 0; program < 2; ++program) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char byte = 0;
            (void)!::read(start[0], &byte, 1);
            int failed = 0;
            // Each run writes bytes that differ from whatever is there.
            for (long run = 0; runs[program] < kRuns || runs[1 - program] < kRuns; ++run, ++runs[program]) {
                const std::string id = std::to_string(program) + " run " + std::to_string(run);
                const std::string config = dir.Write("config" + std::to_string(program) + ".xml",
                                                     Config("", "header of " + id, "source of " + id));
                RecordingReporter told;
                if (!GenerateCode(design.placed_controls, design.bitmap_names, dir.File("Ed"), "Ed", told, config)) {
                    ++failed;
                    std::printf("program %d, run %ld: %s\n", program, run, told.failures.at(0).message.c_str());
                }
            }
            std::fflush(stdout);
            ::_exit(failed == 0 ? 0 : 1);
        }
        programs.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // both start now
    for (const pid_t pid : programs) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run failed (above)";
    }
    const long total[2] = {runs[0], runs[1]};
    ::munmap(runs, 2 * sizeof(std::atomic<long>));
    EXPECT_EQ(FilesIn(dir.path()),
              (std::vector<std::string>{"DefaultControls.xml", "Ed.cpp", "Ed.h", "config0.xml", "config1.xml"}));
    const auto one_run = [&total](const std::string& text, const std::string& of) {
        for (int program = 0; program < 2; ++program)
            for (long run = 0; run < total[program]; ++run)
                if (text == of + std::to_string(program) + " run " + std::to_string(run)) return true;
        return false;
    };
    EXPECT_TRUE(one_run(ReadFile(dir.File("Ed.h")), "header of ")) << ReadFile(dir.File("Ed.h"));
    EXPECT_TRUE(one_run(ReadFile(dir.File("Ed.cpp")), "source of ")) << ReadFile(dir.File("Ed.cpp"));
}

#endif

}  // namespace
}  // namespace kw
