// What Generate does to the files already in the output folder: those whose
// bytes do not change stay exactly as they were (a build then has nothing to
// redo), and temporaries left by a Generate that was killed half way go.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CodegenTestSupport.h"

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
        ".ed.h.Ab12Cd",       // names are case-sensitive
    };
    for (const std::string& name : leftovers) dir.Write(name, "half written");
    for (const std::string& name : look_alikes) dir.Write(name, "the user's");
    // Names of the right form that are no plain file of the program.
    fs::create_directory(dir.File(".Ed.h.Dir123"));
    dir.Write("target", "linked to");
    fs::create_symlink("target", dir.File(".Ed.h.Lnk123"));

    ASSERT_TRUE(Generate());
    std::vector<std::string> expected = look_alikes;
    expected.insert(expected.end(), {".Ed.h.Dir123", ".Ed.h.Lnk123", "DefaultControls.xml", "Ed.cpp",
                                     "Ed.h", "target"});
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

}  // namespace
}  // namespace kw
