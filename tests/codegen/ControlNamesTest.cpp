/*
 * Checks the names that end up in generated code, from single strings up to a whole design. The
 * first tests feed tables to plain string functions; later ones build a Design, let generation
 * name things and read the results from the records, the bitmap names and the written header and
 * source. Order matters: image variables are chosen around typed names, then unnamed controls
 * around both. Where controls are checked for warnings, ReportNameWarnings runs after generation
 * has done this.
 */
#include <gtest/gtest.h>

#include <set>

#include "CodegenTestSupport.h"
#include "ProblemNamesDesign.h"
#include "codegen/BitmapNames.h"
#include "codegen/ControlNames.h"
#include "codegen/Identifiers.h"
#include "model/Catalogue.h"

namespace kw {
namespace {

using test::Config;
using test::Design;
using test::GenerateIn;
using test::TempDir;

// The three answers are separate, so a usable name needs all of them: "class" is an identifier and
// a keyword, "a__b" an identifier and reserved. "final" is no keyword here, as C++ gives it a
// meaning only in certain places. "_knob" passes, but "_Knob" is reserved for its capital after
// the underscore.
TEST(Identifiers, WhatTheCompilerTakes) {
    struct Case {
        const char* name;
        bool identifier, keyword, reserved;
    } cases[] = {
        {"knob1", true, false, false},     {"_knob", true, false, false},
        {"Knob_2", true, false, false},    {"", false, false, false},
        {"1knob", false, false, false},    {"my knob", false, false, false},
        {"knob-2", false, false, false},   {"kn\xC3\xB6" "b", false, false, false},
        {"knob.h", false, false, false},   {"class", true, true, false},
        {"and_eq", true, true, false},     {"co_await", true, true, false},
        {"final", true, false, false},     {"Class", true, false, false},
        {"a__b", true, false, true},       {"__knob", true, false, true},
        {"_Knob", true, false, true},      {"_", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsIdentifier(c.name), c.identifier);
        EXPECT_EQ(IsKeyword(c.name), c.keyword);
        EXPECT_EQ(IsReserved(c.name), c.reserved);
    }
}

// The stem is what a number is appended to. A leading C goes only when a capital follows, and the
// first letter is then lowered: "CKnob" gives "knob", "Custom" gives "custom". A start that no
// usable name can have, such as the digit in "3DKnob" or the "_K" in "_Knob", gets "control" in
// front. A run of refused characters becomes one underscore, so "my::Knob" gives "my_Knob".
TEST(ControlNames, StemOfAnUnnamedControl) {
    struct Case {
        const char* class_name;
        const char* stem;
    } cases[] = {
        {"CKnob", "knob"},
        {"CVerticalSlider", "verticalSlider"},
        {"COnOffButton", "onOffButton"},
        {"CXYPad", "xYPad"},
        {"Custom", "custom"},  // a C starting a word stays
        {"C", "c"},
        {"knob", "knob"},
        {"CKnob2", "knob2_"},  // knob2_1, never the 21st knob
        {"3DKnob", "control3DKnob"},
        {"", "control"},
        {"_Knob", "control_Knob"},
        {"my::Knob", "my_Knob"},
        {"CKn\xC3\xB6" "b", "kn_b"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnnamedControlStem(c.class_name), c.stem) << c.class_name;
}

// Just these two classes define section s, so the source lists their controls alone, while HKnob,
// KKnob and CNoName appear in the header only.
const std::string kClasses =
    "<CKnob><code><s>[<name/>]</s></code></CKnob><CVerticalSlider><code><s>[<name/>]</s></code></CVerticalSlider>";

// Numbers count up from 1 past any name in use: "knob2" is typed, so the first and third CKnob get
// knob1 and knob3. Knob1.png takes hKnob1 as variable and kKnob1 as tag, which pushes the HKnob
// and KKnob controls on to number 2.
TEST(ControlNames, UnnamedControlsGetUnusedNamesWrittenIntoTheirRecords) {
    TempDir dir;
    Design design;
    ControlRecord& a = design.Add("CKnob", {{"name", ""}, {"tag", ""}});
    design.Add("CKnob", {{"name", "knob2"}});  // typed: taken
    ControlRecord& b = design.Add("CKnob", {{"name", ""}});
    ControlRecord& s = design.Add("CVerticalSlider", {{"name", ""}});
    ControlRecord& blank = design.Add("CKnob", {{"name", " "}});  // a blank is a typed name
    // An image variable and a tag take names too.
    ControlRecord& h = design.Add("HKnob", {{"name", ""}}, {{"handle", "/gfx/Knob1.png"}});
    ControlRecord& k = design.Add("KKnob", {{"name", ""}});
    // Without a "name" property there is nowhere to store a made-up name, so none appears in its
    // declaration.
    design.Add("CNoName", {{"tag", "1"}});
    const auto out = GenerateIn(dir, Config(kClasses, "<controls_go_here/>", "<s/>"), design);
    EXPECT_EQ(out.header,
              "    CKnob *knob1;\n    CKnob *knob2;\n    CKnob *knob3;\n    CVerticalSlider *verticalSlider1;\n"
              "    CKnob * ;\n    HKnob *hKnob2;\n    KKnob *kKnob2;\n    CNoName *;\n\n");
    EXPECT_EQ(out.source, "[knob1][knob2][knob3][verticalSlider1][ ]");
    EXPECT_EQ(a.GetProperty("name"), "knob1") << "the grid shows what the code uses";
    EXPECT_EQ(a.GetProperty("tag"), "0") << "other empty values still become 0";
    EXPECT_EQ(b.GetProperty("name"), "knob3");
    EXPECT_EQ(s.GetProperty("name"), "verticalSlider1");
    EXPECT_EQ(blank.GetProperty("name"), " ");
    EXPECT_EQ(design.bitmap_names, std::vector<std::string>{"hKnob1"});
    EXPECT_EQ(h.GetProperty("name"), "hKnob2");
    EXPECT_EQ(k.GetProperty("name"), "kKnob2");

    // Named now, they keep their names.
    const auto again = GenerateIn(dir, Config(kClasses, "<controls_go_here/>", "<s/>"), design);
    // On this run the made-up names count like typed ones. The image variable is worked out again
    // from its path and finds hKnob1 still free, because the control had moved to hKnob2.
    EXPECT_EQ(again.header, out.header);
}

// A typed name is the user's, so image variables make way for it; an unnamed
// control's made-up name makes way for the image variables.
TEST(ControlNames, WhoMakesWayForWhom) {
    Design design;
    design.Add("CKnob", {{"name", "hknob"}}, {{"handle", "/gfx/knob.png"}});
    ControlRecord& unnamed = design.Add("CHandle", {{"name", ""}}, {{"handle", "/gfx/andle1.png"}});
    // This call must come first: it fills the bitmap_names that NameUnnamedControls avoids. The
    // typed hknob moves knob.png to hknob_2, andle1.png becomes handle1, and CHandle, with stem
    // "handle", then gets handle2. In the other order the control would take handle1 itself.
    AssignBitmapNames(design.placed_controls, design.bitmap_names);
    NameUnnamedControls(design.placed_controls, design.bitmap_names);
    EXPECT_EQ(design.bitmap_names, (std::vector<std::string>{"hknob_2", "handle1"}));
    EXPECT_EQ(unnamed.GetProperty("name"), "handle2");
}

const std::string kWarningsIntro = "The files are written, but the compiler will refuse these names:\n";
const std::string kWarningsEnd = "Rename them and generate again.";

TEST(ControlNames, WarningsNameEveryRefusedNameWithClassAndPosition) {
    Design design;
    const auto add = [&](const char* cls, const char* name, int x, int y) {
        ControlRecord& r = design.Add(cls, {{"name", name}});
        r.pos_x = x;
        r.pos_y = y;
    };
    add("CKnob", "fine", 0, 0);
    add("CKnob", "my knob", 10, 20);
    add("CKnob", "class", 30, -4);
    add("CVerticalSlider", "dup", 1, 2);
    add("CKnob", "knob-2", 3, 4);
    add("CVerticalSlider", "dup", 5, 6);
    add("CKnob", "__x", 7, 8);
    add("CKnob", "hBack", 9, 9);
    add("CKnob", "kBack", 9, 10);
    add("CKnob", "MyEditor", 11, 12);
    add("CKnob", "2x", 13, 14);
    add("CKnob", "kn\xC3\xB6" "b", 15, 16);
    design.Add("CTextLabel", {{"tag", "1"}});  // no "name" property at all
    design.Add("CKnob", {{"name", ""}});        // unnamed: named before the check, never reported
    TempDir dir;
    // Run for its effect on the design: it names the last CKnob, whose empty name would otherwise
    // fail the identifier check. Its own reporter is separate, so the one below holds nothing but
    // the warnings.
    GenerateIn(dir, Config("", "<controls_go_here/>"), design);

    RecordingReporter reporter;
    ReportNameWarnings(design.placed_controls, "MyEditor", reporter);
    // An assertion that stops the test, because the next lines index the first failure.
    ASSERT_EQ(reporter.failures.size(), 1u) << "one box for all of them";
    EXPECT_EQ(reporter.failures[0].caption, "Names the compiler will refuse");
    EXPECT_EQ(reporter.failures[0].message,
              kWarningsIntro +
                  "CKnob at (10, 20): \"my knob\" is not a C++ identifier\n"
                  "CKnob at (30, -4): \"class\" is a C++ keyword\n"
                  "CVerticalSlider at (1, 2): \"dup\" is used by another control too\n"
                  "CKnob at (3, 4): \"knob-2\" is not a C++ identifier\n"
                  "CVerticalSlider at (5, 6): \"dup\" is used by another control too\n"
                  "CKnob at (7, 8): \"__x\" is reserved for the compiler\n"
                  "CKnob at (9, 9): \"hBack\" is the background image's name\n"
                  "CKnob at (9, 10): \"kBack\" is the background image's name\n"
                  "CKnob at (11, 12): \"MyEditor\" is the editor's class name\n"
                  "CKnob at (13, 14): \"2x\" is not a C++ identifier\n"
                  "CKnob at (15, 16): \"kn\xC3\xB6" "b\" is not a C++ identifier\n"
                  "CTextLabel at (0, 0): has no \"name\" property\n" +
                  kWarningsEnd);
}

// The editor name becomes a class name, so keywords and reserved names are refused as well as bad
// characters: "_MyEditor" fails for its underscore and capital. With no controls in the design,
// the editor's line is the only one the message can hold.
TEST(ControlNames, EditorNamesThatCannotNameAClass) {
    struct Case {
        const char* editor;
        bool refused;
    } cases[] = {
        {"MyEditor", false}, {"my_editor2", false}, {"my-editor", true}, {"MyEditor.h", true},
        {"2Editor", true},   {"class", true},       {"_MyEditor", true}, {"My Editor", true},
    };
    const Design empty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        RecordingReporter reporter;
        ReportNameWarnings(empty.placed_controls, c.editor, reporter);
        if (!c.refused) {
            EXPECT_TRUE(reporter.failures.empty());
            continue;
        }
        ASSERT_EQ(reporter.failures.size(), 1u);
        EXPECT_EQ(reporter.failures[0].message, kWarningsIntro + "The editor name \"" + c.editor +
                                                    "\" cannot be a C++ class name\n" + kWarningsEnd);
    }
}

TEST(ControlNames, NothingToSayWhenAllIsWell) {
    Design design;
    // Its file would give hknob, but the third control has typed that, so the two files get
    // hknob_2 and hknob_3. The unnamed control becomes knob2, after the typed knob1.
    design.Add("CKnob", {{"name", "knob1"}}, {{"handle", "/gfx/knob.png"}});
    design.Add("CKnob", {{"name", ""}}, {{"handle", "/other/knob.png"}});
    design.Add("CKnob", {{"name", "hknob"}});  // the image variables made way for it
    TempDir dir;
    GenerateIn(dir, Config("", "<controls_go_here/>"), design);
    RecordingReporter reporter;
    ReportNameWarnings(design.placed_controls, "MyEditor", reporter);
    // The streamed element is reached only when the expectation fails, and then the list has one.
    EXPECT_TRUE(reporter.failures.empty()) << reporter.failures[0];
}

// Everything Knobwright names in the problem design, with the shipped
// templates, is declared once and is an identifier the compiler takes.
TEST(ControlNames, ProblemDesignGivesUsableUniqueNames) {
    const ControlCatalogue catalogue = test::ShippedCatalogue();
    RecordingReporter reporter;
    Design design;
    test::AddProblemNameControls(design, catalogue);
    ASSERT_EQ(design.placed_controls.Count(), test::kProblemImagePaths.size());
    TempDir dir;
    GenerateCode(design.placed_controls, design.bitmap_names, dir.File("MyEditor"), "MyEditor", reporter,
                 test::kShipped);
    // The same reporter served GenerateCode, so the check below covers failures of the generation
    // and name warnings together.
    ReportNameWarnings(design.placed_controls, "MyEditor", reporter);
    EXPECT_TRUE(reporter.failures.empty()) << reporter.failures[0];
    EXPECT_EQ(design.bitmap_names.size(), test::kProblemImageFiles);

    std::vector<std::string> declared;
    for (const auto& control : design.placed_controls) declared.push_back(control->GetProperty("name"));
    // Each image file brings two names into the generated code, its variable and its tag, and both
    // share one scope with the control names in this check.
    for (const std::string& b : design.bitmap_names) {
        declared.push_back(b);
        declared.push_back(ImageTag(b));
    }
    std::set<std::string> seen{"hBack", "kBack"};
    for (const std::string& name : declared) {
        EXPECT_TRUE(IsIdentifier(name) && !IsKeyword(name) && !IsReserved(name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    }
    const std::string header = test::ReadFile(dir.File("MyEditor.h"));
    EXPECT_NE(header.find("    CAnimKnob *animKnob1;\n    CKnob *knob1;\n    CVerticalSlider *verticalSlider1;\n"),
              std::string::npos)
        << header;
}

}  // namespace
}  // namespace kw
