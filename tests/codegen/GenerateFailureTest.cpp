#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CodegenTestSupport.h"

namespace kw {
namespace {

using test::Config;
using test::Design;
using test::GenerateIn;
using test::LogCapture;
using test::ReadFile;
using test::TempDir;

const std::string kBoxCaption = "Look!  An elephant!";

std::vector<std::string> FilesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GenerateFailure, UnreadableConfigIsReportedAndBothFilesAreCreatedEmpty) {
    struct Case {
        const char* what;
        bool make_directory;  // the config path names a folder
        std::string description;
    } cases[] = {{"missing", false, "Failed to open file"}, {"a folder", true, "Failed to open file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string config = dir.File("DefaultControls.xml");
        if (c.make_directory) std::filesystem::create_directory(config);
        dir.Write("MyEditor.h", "old contents");
        Design design;
        ControlRecord& knob = design.Add("CDemoKnob", {{"name", ""}}, {{"handle", "/gfx/knob.png"}});
        RecordingReporter reporter;
        GenerateCode(design.placed_controls, design.bitmap_names, dir.File("MyEditor"), "MyEditor",
                     reporter, config);
        ASSERT_EQ(reporter.failures.size(), 1u);
        EXPECT_EQ(reporter.failures[0],
                  (Failure{"Could not load config file 'DefaultControls.xml'. Error='" + c.description +
                               "'.\n",
                           kBoxCaption}));
        EXPECT_TRUE(std::filesystem::exists(dir.File("MyEditor.h")));
        EXPECT_TRUE(std::filesystem::exists(dir.File("MyEditor.cpp")));
        EXPECT_EQ(ReadFile(dir.File("MyEditor.h")), "") << "emptied before the config is read";
        EXPECT_EQ(ReadFile(dir.File("MyEditor.cpp")), "");
        // Names are set before the file is read.
        EXPECT_EQ(design.bitmap_names, std::vector<std::string>{"hknob"});
        EXPECT_EQ(knob.GetProperty("name"), "demoKnob1");
    }
}

TEST(GenerateFailure, BrokenConfigGoesOnWithWhatWasParsed) {
    struct Case {
        const char* what;
        std::string xml;
        std::string header;
    };
    // The reader refuses this before TinyXML's recursive parser meets it.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const Case cases[] = {
        {"error after the header template",
         "<root><code_body><code><header>kept</header><source>x</sourc></code></code_body></root>",
         "kept"},
        {"empty file", "", ""},
        {"100,000 levels deep", deep, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Design design;
        design.Add("CDemoKnob", {{"name", "k"}});
        const auto out = GenerateIn(dir, c.xml, design);
        ASSERT_EQ(out.failures.size(), 1u);
        EXPECT_EQ(out.failures[0].caption, kBoxCaption);
        EXPECT_EQ(out.failures[0].message.rfind("Could not load config file 'DefaultControls.xml'. Error='", 0), 0u);
        EXPECT_EQ(out.header, c.header);
    }
}

TEST(GenerateFailure, MissingOutputFolderIsLoggedAndGenerationGoesOn) {
    TempDir dir;
    const std::string config = dir.Write("DefaultControls.xml", Config("", "h", "s"));
    Design design;
    ControlRecord& knob = design.Add("CDemoKnob", {{"name", ""}}, {{"handle", "/gfx/knob.png"}});
    RecordingReporter reporter;
    LogCapture log;
    const std::string output = dir.File("no such folder/MyEditor");
    GenerateCode(design.placed_controls, design.bitmap_names, output, "MyEditor", reporter, config);
    EXPECT_TRUE(reporter.failures.empty()) << "wx's log reports it, not a box";
    EXPECT_NE(log.All().find("can't open file '" + output + ".h'"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("can't open file '" + output + ".cpp'"), std::string::npos) << log.All();
    EXPECT_EQ(knob.GetProperty("name"), "demoKnob1");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"DefaultControls.xml"});
}

TEST(GenerateFailure, FailedWriteIsLoggedAndTheOtherFileIsWritten) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    std::filesystem::create_symlink("/dev/full", dir.File("MyEditor.h"));
    const std::string config = dir.Write("DefaultControls.xml", Config("", "header text", "source text"));
    LogCapture log;
    Design design;
    RecordingReporter reporter;
    GenerateCode(design.placed_controls, design.bitmap_names, dir.File("MyEditor"), "MyEditor", reporter,
                 config);
    EXPECT_NE(log.All().find("can't write to file descriptor"), std::string::npos) << log.All();
    EXPECT_EQ(ReadFile(dir.File("MyEditor.cpp")), "source text");
}

TEST(GenerateFailure, NothingIsWrittenBesideTheTwoFiles) {
    TempDir dir;
    Design design;
    design.Add("CDemoKnob", {{"name", "../../escape"}}, {{"handle", "/gfx/../../x/knob.png"}});
    GenerateIn(dir, Config("<CDemoKnob><code><s><name/><handle/></s></code></CDemoKnob>", "<s/>", "<s/>"),
               design);
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"DefaultControls.xml", "MyEditor.cpp", "MyEditor.h"}));

    // A zero byte in the output path would cut the name short: nothing opens.
    TempDir other;
    LogCapture log;
    RecordingReporter reporter;
    const std::string config = other.Write("DefaultControls.xml", Config("", "h", "s"));
    GenerateCode(design.placed_controls, design.bitmap_names, other.File("My") + std::string(1, '\0') + "Editor",
                 "MyEditor", reporter, config);
    EXPECT_EQ(FilesIn(other), std::vector<std::string>{"DefaultControls.xml"});
    EXPECT_EQ(log.messages.size(), 2u) << log.All();
}

}  // namespace
}  // namespace kw
