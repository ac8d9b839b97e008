// The generator's rows of the bad-input table: a broken DefaultControls.xml,
// odd settings in the design, and output that cannot be written. Each row
// says what the user sees: the message box and the two files.
#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/init.h>

#include "codegen/CodeGenerator.h"
#include "support/LogCapture.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#ifndef _WIN32
#include "support/Unprivileged.h"
#endif

namespace kw {
namespace {

namespace fs = std::filesystem;

const std::string kCaption = "Look!  An elephant!";

std::string ConfigMessage(const std::string& description) {
    return "Could not load config file 'DefaultControls.xml'. Error='" + description + "'.\n";
}

// The opening tags take 31 bytes, and expected offsets depend on that: with "ab" before a zero
// byte, the zero sits at offset 31 + 2 = 33.
std::string HeaderOnly(const std::string& header) {
    return "<root><code_body><code><header>" + header + "</header></code></code_body></root>";
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// One control with one image in use; the header lists controls and bitmaps.
const std::string kListing = HeaderOnly("controls_go_here<bitmaps_go_here/>");

// The record always has exactly one image slot, "handle". NumImages is set after the slot is added
// and may disagree with it, which is how the range test gets its bad counts.
ControlList OneKnob(int32_t num_images) {
    ControlList design;
    auto knob = std::make_unique<ControlRecord>("CKnob");
    knob->AddProperty("name");
    knob->SetProperty("name", "knob1");
    knob->AddImage("handle");
    knob->SetImagePath("handle", "/gfx/knob.png");
    knob->NumImages = num_images;
    design.Append(std::move(knob));
    return design;
}

struct Outcome {
    std::optional<std::string> header;  // none: the file was not created
    std::optional<std::string> source;
};

// GoogleTest builds a new fixture for each TEST_F, so the folder, reporter and log start fresh per
// test, but not per table row.
class GenerationBadInput : public ::testing::Test {
protected:
    // output_path carries no extension; ".h" and ".cpp" are appended here when reading back. A
    // directory of that name counts as not created, because only regular files are read.
    Outcome Generate(ControlList& design, const std::string& output_path) {
        std::vector<std::string> bitmap_names;
        GenerateCode(design, bitmap_names, output_path, fs::path(output_path).filename().string(),
                     reporter, dir.File("DefaultControls.xml"));
        Outcome o;
        std::error_code ec;  // a name too long to exist is no error here
        if (fs::is_regular_file(output_path + ".h", ec)) o.header = test::ReadFile(output_path + ".h");
        if (fs::is_regular_file(output_path + ".cpp", ec)) o.source = test::ReadFile(output_path + ".cpp");
        return o;
    }

    // Declared first so that wxWidgets is initialised before the other members are built and shut
    // down after they are destroyed.
    wxInitializer wx;
    test::TempDir dir;
    RecordingReporter reporter;
    test::LogCapture log;
};

// An empty message selects the success checks, and only then is header compared; the failure rows
// leave it empty.
struct ConfigRow {
    const char* what;
    std::function<void(const test::TempDir&)> make;
    std::string message;  // the box; empty for none
    std::string header;   // the header file written
};

TEST_F(GenerationBadInput, ABrokenConfigurationIsReportedAndNoFileIsWritten) {
    // 12 << 20 >> 5 is 393,216 copies of a 39-byte line, or 15,335,424 bytes. That stays under the
    // 16 MB limit, while the row that joins two copies goes over it.
    const std::string big_text = Repeat("// a long comment line in the template\n", 12u << 20 >> 5);
    const ConfigRow rows[] = {
        {"no file", [](auto&) {}, ConfigMessage("Failed to open file"), ""},
        {"a directory in its place",
         [](auto& d) { fs::create_directory(d.File("DefaultControls.xml")); },
         ConfigMessage("Failed to open file"), ""},
        {"binary garbage",
         [](auto& d) { d.Write("DefaultControls.xml", std::string("\x7f" "ELF\x02\x01\x01\0\0\xff", 10)); },
         ConfigMessage("Unexpected zero byte at offset 7"), ""},
        {"a zero byte in a text: the text up to it",
         [](auto& d) { d.Write("DefaultControls.xml", HeaderOnly(std::string("ab\0cd", 5))); },
         ConfigMessage("Unexpected zero byte at offset 33"), ""},
        {"an unterminated comment: what came before it",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><code_body><code><header>kept <!-- open"); },
         ConfigMessage("Error reading Element value."), ""},
        {"ends inside a tag: what came before it",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><code_body><code><header>kept<br/><na"); },
         ConfigMessage("Failed to read Element name"), ""},
        {"nested 100,000 deep: refused whole",
         [](auto& d) {
             // The tags are never closed, so expecting the nesting message also checks that depth
             // is reported rather than the missing end tags.
             d.Write("DefaultControls.xml", "<root><code_body><code><header>x" + Repeat("<d>", 100000));
         },
         ConfigMessage("Elements are nested more than 200 levels deep"), ""},
        {"entities for byte zero stay text",
         [](auto& d) { d.Write("DefaultControls.xml", HeaderOnly("a&#x0;b&#x00;c&#x41;")); }, "",
         "a&#x0;b&#x00;cA"},
        {"a 20 MB file is refused whole",
         [&](auto& d) { d.Write("DefaultControls.xml", HeaderOnly(big_text + big_text)); },
         ConfigMessage("The file is larger than 16 MB"), ""},
        {"a 12 MB template is written whole",
         [&](auto& d) { d.Write("DefaultControls.xml", HeaderOnly(big_text)); }, "", big_text},
        {"a section name of 100,000 bytes",
         [](auto& d) {
             // The same long name is used for the section under CKnob and for the tag in the
             // header, so "knob section" appears only if the lookup matches the whole name.
             const std::string n(100000, 's');
             d.Write("DefaultControls.xml", "<root><available_CControls><CKnob><code><" + n +
                                                ">knob section</" + n + "></code></CKnob></available_CControls>"
                                                "<code_body><code><header><" + n + "/></header></code></code_body></root>");
         },
         "", "knob section"},
    };
    for (const ConfigRow& row : rows) {
        SCOPED_TRACE(row.what);
        // One row leaves a directory under this name and others a file; remove_all clears either,
        // and accepts a missing path on the first pass.
        fs::remove_all(dir.File("DefaultControls.xml"));
        row.make(dir);
        reporter.failures.clear();
        ControlList design = OneKnob(1);
        const Outcome out = Generate(design, dir.File("Editor"));
        if (row.message.empty()) {
            EXPECT_TRUE(reporter.failures.empty());
            // Must be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(out.header && out.source);
            // Compared inside EXPECT_TRUE so that a mismatch prints 200 characters instead of a
            // template of many megabytes.
            EXPECT_TRUE(*out.header == row.header) << out.header->substr(0, 200);
        } else {
            ASSERT_EQ(reporter.failures.size(), 1u);
            EXPECT_EQ(reporter.failures[0], (Failure{row.message, kCaption}));
            EXPECT_FALSE(out.header || out.source);
        }
        // Without this, files from a successful row would make a later failure row look as if it
        // had written output. Removing a missing file is not an error.
        fs::remove(dir.File("Editor.h"));
        fs::remove(dir.File("Editor.cpp"));
        EXPECT_EQ(design[0].GetImageBitmapName("handle"), "hknob");  // the design is still updated
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(GenerationBadInput, NumImagesOutsideTheSlotsNeverReachesPastThem) {
    dir.Write("DefaultControls.xml", kListing);
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
    // before the minus is applied.
    const struct {
        const char* what;
        int32_t num_images;
        std::string header;
    } rows[] = {
        {"0: the image is not walked", 0, "    CKnob *knob1;\n\n"},
        {"negative: likewise", -1, "    CKnob *knob1;\n\n"},
        {"the most negative", -2147483647 - 1, "    CKnob *knob1;\n\n"},
        {"the 32-bit limit, from a setting beyond it: the one slot", 2147483647,
         "    CKnob *knob1;\n\n    CBitmap *hknob;\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ControlList design = OneKnob(row.num_images);
        // A header that was not created is an empty optional, which never equals a string, so it
        // fails the row too.
        EXPECT_EQ(Generate(design, dir.File("Editor")).header, row.header);
    }
    EXPECT_TRUE(reporter.failures.empty());
}

class UnwritableOutput : public GenerationBadInput {
protected:
    // What the user sees when neither file can be created: one box names the
    // header and the reason, and the design is updated.
    void Check(const std::string& path, const std::string& reason) {
        dir.Write("DefaultControls.xml", kListing);
        reporter.failures.clear();
        ControlList design = OneKnob(1);
        // The property is added without a value, so the "0" expected below must come from the
        // generation run, even though writing failed.
        design[0].AddProperty("tag");
        const Outcome out = Generate(design, path);
        EXPECT_FALSE(out.header || out.source);
        // Comparing the whole vector checks the count, text and caption at once, and needs no
        // index that could run past an empty list.
        EXPECT_EQ(reporter.failures,
                  (std::vector<Failure>{{"Could not write '" + path + ".h': " + reason +
                                             ". Neither file was changed.\n",
                                         kCaption}}));
        EXPECT_TRUE(log.errors.empty());
        EXPECT_EQ(design[0].GetProperty("tag"), "0");
        EXPECT_EQ(design[0].GetImageBitmapName("handle"), "hknob");
    }
};

// The system's words and folder permissions are POSIX ones here (Windows:
// GenerateFailureWindowsTest.cpp).
#ifndef _WIN32
TEST_F(UnwritableOutput, IsReportedOnceAndNothingElseChanges) {
    // The paths are built by functions because the temporary folder is known only at run time, and
    // the last row must first create the file that blocks the path.
    const struct {
        const char* what;
        std::function<std::string(const test::TempDir&)> output_path;
        const char* reason;
    } rows[] = {
        {"a folder that does not exist",
         [](auto& d) { return d.File("no-such-folder") + "/Editor"; }, "No such file or directory"},
        {"an output name of 300 bytes", [](auto& d) { return d.File(std::string(300, 'E')); },
         "File name too long"},
        {"a file where the folder should be",
         [](auto& d) { return d.Write("plain-file", "x") + "/Editor"; }, "Not a directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Check(row.output_path(dir), row.reason);
    }
}

TEST_F(UnwritableOutput, AFolderWithoutWritePermission) {
    // Root ignores folder permission bits, so the write would succeed for it. The folder is
    // created inside the callback so that the user running it owns it and the owner bits apply.
    test::AsUnprivilegedUser(dir.path(), [&] {
        fs::create_directory(dir.File("locked"));
        // This replaces all permission bits. Execute stays so that paths inside can still be
        // looked up; without write, no new entry can be created.
        fs::permissions(dir.File("locked"), fs::perms::owner_read | fs::perms::owner_exec);
        Check(dir.File("locked") + "/Editor", "Permission denied");
    });
}

#endif

}  // namespace
}  // namespace kw
