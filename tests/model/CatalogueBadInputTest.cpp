/*
 * Runs the catalogue loader over files that are missing, damaged, oversized or merely odd, and
 * checks both what the user is told and how many control types are left to work with. Each table
 * row prepares DefaultControls.xml in a fresh temporary directory, which then becomes the working
 * directory, because the loader takes the file by its bare name. Failures go to a recording
 * reporter instead of the screen, so text and caption can be compared whole. An error part way
 * through a file keeps the types read up to there, while a refused file gives none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/Catalogue.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

// Shared by the table and the single lookup at the end, which holds both ways of reading the file
// to one caption.
const std::string kCaption = "Please!  Not the glass figurine!";

// The newline at the end belongs to the expected text. An empty description is valid too: Msg("")
// ends in Error=''. and is what the empty file must give.
std::string Msg(const std::string& description) {
    return "Could not load config file 'DefaultControls.xml'. Error='" + description + "'.\n";
}

// Early and the outermost d are the two types a readable result holds, hence the 2 in the row for
// 150 levels. With root and the list around them, 150 levels make 152 nested elements, still below
// the limit of 200.
std::string Deep(int levels) {
    std::string s = "<root><available_CControls><Early/>";
    for (int i = 0; i < levels; ++i) s += "<d>";
    for (int i = 0; i < levels; ++i) s += "</d>";
    return s + "</available_CControls></root>";
}

// Adds whole entries until the target is reached, so the result is always a little larger than
// asked. An entry is 75 bytes with nine tags, closing ones included: 5 MB gives about 69,900
// entries and 629,000 tags, past the tag limit while well below the size limit.
std::string ManyClasses(std::size_t bytes) {
    std::string s = "<root><available_CControls>";
    const std::string one = "<CKnob><properties><name/><tag/></properties><images><h/></images></CKnob>\n";
    while (s.size() < bytes) s += one;
    return s + "</available_CControls></root>";
}

// Each row: what the file holds, what the user is told (nothing when empty),
// and how many control types the program goes on with.
struct BadFile {
    const char* what;
    // Gets the directory rather than returning text, so a row can also leave the file out or put a
    // directory in its place.
    std::function<void(const test::TempDir&)> make;
    // Empty means that no failure may be reported. Msg("") is not empty, so it still demands a
    // report.
    std::string message;
    std::size_t types;
};

TEST(CatalogueBadInput, EveryBrokenFileGivesItsMessageAndTheProgramGoesOn) {
    // Holds two types. The zero byte row puts its zero directly behind this text, so the expected
    // offset equals its length and both types survive; the DOCTYPE row puts a declaration in front
    // and loses both.
    const std::string good = "<root><available_CControls><A/><B/></available_CControls></root>";
    const BadFile rows[] = {
        {"no file", [](auto&) {}, Msg("Failed to open file"), 0},
        {"empty file", [](auto& d) { d.Write("DefaultControls.xml", ""); }, Msg(""), 0},
        {"a directory in its place",
         [](auto& d) { std::filesystem::create_directory(d.File("DefaultControls.xml")); },
         Msg("Failed to open file"), 0},
        {"binary garbage",
         [](auto& d) { d.Write("DefaultControls.xml", std::string("\x89PNG\x01\x02\xff\xfe garbage", 16)); },
         Msg("Error document empty."), 0},
        {"error late in the file keeps what was read before it",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><available_CControls><A/><B/><C><broken"); },
         Msg("Failed to read Element name"), 3},
        {"ends inside a tag",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><available_CControls><A/></availa"); },
         Msg("Error reading end tag."), 1},
        {"unterminated comment",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><available_CControls><A/><!-- open"); },
         Msg("Error reading Element value."), 1},
        {"nested 100,000 deep is refused whole",
         [](auto& d) { d.Write("DefaultControls.xml", Deep(100000)); },
         Msg("Elements are nested more than 200 levels deep"), 0},
        {"nested 150 deep is fine",
         [](auto& d) { d.Write("DefaultControls.xml", Deep(150)); }, "", 2},
        {"a zero byte ends the readable part",
         [good](auto& d) { d.Write("DefaultControls.xml", good + std::string("\0tail", 5)); },
         Msg("Unexpected zero byte at offset " + std::to_string(good.size())), 2},
        {"a 2 MB file", [](auto& d) { d.Write("DefaultControls.xml", ManyClasses(2u << 20)); },
         "", 0 /* counted below */},
        // Past either limit TinyXML's nodes would take more than a few
        // hundred MB; a real catalogue is tens of kB.
        {"a 20 MB file is refused whole",
         [](auto& d) { d.Write("DefaultControls.xml", ManyClasses(20u << 20)); },
         Msg("The file is larger than 16 MB"), 0},
        {"half a million tags are refused whole",
         [](auto& d) { d.Write("DefaultControls.xml", ManyClasses(5u << 20)); },
         Msg("The file has more than 500000 tags"), 0},
        // TinyXML finds nothing wrong with these, yet builds no element.
        {"a lone <", [](auto& d) { d.Write("DefaultControls.xml", "<"); }, Msg("The file holds no element"), 0},
        {"only a comment", [](auto& d) { d.Write("DefaultControls.xml", "<!-- nothing -->"); },
         Msg("The file holds no element"), 0},
        {"a DOCTYPE with an internal subset",
         [good](auto& d) { d.Write("DefaultControls.xml", "<!DOCTYPE root [ <!ENTITY a \"b\"> ]>\n" + good); },
         Msg("A DOCTYPE with an internal subset cannot be read"), 0},
        {"attributes are passed over, also repeated ones of any number",
         [](auto& d) {
             // The names a0 to a999 all differ, so none counts as a repeat. The values carry a
             // bare < and & inside quotes, which must not be taken for markup.
             std::string many;
             for (int i = 0; i < 1000; ++i) many += " a" + std::to_string(i) + "='<&>'";
             d.Write("DefaultControls.xml", "<root x='1'><available_CControls><A" + many + "/><B b=\"2\"/>"
                                            "</available_CControls></root>");
         },
         "", 2},
        {"a repeated attribute is an error where TinyXML finds one",
         [](auto& d) {
             // The two types left are A and the B whose attributes fail; the C behind it is lost.
             d.Write("DefaultControls.xml", "<root><available_CControls><A/><B b='1' c='2' b='3'/><C/>"
                                            "</available_CControls></root>");
         },
         Msg("Error parsing Element."), 2},
        {"an attribute without a value",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><available_CControls><A/><B b/><C/>"); },
         Msg("Error reading Attributes."), 2},
        {"an attribute without a value straight after a quote",
         [](auto& d) { d.Write("DefaultControls.xml", "<root><available_CControls><A/><B b='1'c d='2'/><C/>"); },
         Msg("Error reading Attributes."), 2},
        {"names of 10,000 characters",
         [](auto& d) {
             // The same long name serves as class and property; the length check at the end of the
             // loop covers the class.
             const std::string n(10000, 'N');
             d.Write("DefaultControls.xml", "<root><available_CControls><" + n + "><properties><" + n +
                                                "/></properties></" + n + "></available_CControls></root>");
         },
         "", 1},
    };
    for (const BadFile& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir dir;
        row.make(dir);
        // Declared after dir and therefore destroyed before it, while dir still exists.
        test::ScopedCwd cwd(dir.path());
        RecordingReporter reporter;
        ControlCatalogue cat;
        LoadCatalogue(cat, reporter);
        if (row.message.empty()) {
            EXPECT_TRUE(reporter.failures.empty());
        } else {
            // Stops here on a wrong count, since the next line would index an empty vector if
            // nothing had been reported.
            ASSERT_EQ(reporter.failures.size(), 1u);
            EXPECT_EQ(reporter.failures[0], (Failure{row.message, kCaption}));
        }
        // Converted to a string because comparing two char pointers would compare addresses. At 75
        // bytes an entry, 2 MB holds 27,962 types, so the bound leaves room for a change in the
        // entry's length.
        if (std::string(row.what) == "a 2 MB file") {
            EXPECT_GT(cat.Count(), 25000u);
        } else {
            EXPECT_EQ(cat.Count(), row.types);
        }
        for (const auto& r : cat) EXPECT_LE(r->class_name.size(), 127u);
    }
}

// This lookup takes no catalogue and opens the file itself, so it has to report a failure on its
// own. The directory stays empty, and the result is no value rather than an empty name.
TEST(CatalogueBadInput, FirstImageNameReportsWithTheSameCaption) {
    test::TempDir dir;
    test::ScopedCwd cwd(dir.path());
    RecordingReporter reporter;
    EXPECT_FALSE(FirstImageName("CKnob", reporter).has_value());
    ASSERT_EQ(reporter.failures.size(), 1u);
    EXPECT_EQ(reporter.failures[0], (Failure{Msg("Failed to open file"), kCaption}));
}

}  // namespace
}  // namespace kw
