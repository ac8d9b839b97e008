/*
 * Runs the code generator from configuration to written files and compares the text exactly. Each
 * test fills a Design, and GenerateIn writes the XML into a scratch folder, generates there and
 * returns both files with any reported failures. Generation also changes the Design, filling in
 * bitmap names and empty values, so a test that reuses one starts its second run from the results
 * of the first. Most template rules sit in one table, whose rows pair a configuration and a design
 * with the expected header and source.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CodegenTestSupport.h"

namespace kw {
namespace {

using test::Config;
using test::Design;
using test::GenerateIn;
using test::ReadFile;
using test::TempDir;

const std::string kDataDir = KW_CODEGEN_DATA_DIR;

std::string Fixture() { return ReadFile(kDataDir + "/DefaultControls.xml"); }

void AddWorkedExampleKnob(Design& d) {
    d.Add("CDemoKnob", {{"name", "knob1"}, {"tag", "1"}}, {{"handle", "/gfx/knob.png"}});
}

// The golden files hold the output for the fixture and this one knob, so a change to either must
// be matched there, down to blanks and line feeds.
TEST(GenerateCode, WorkedExampleIsWrittenByteForByte) {
    TempDir dir;
    Design design;
    AddWorkedExampleKnob(design);
    const auto out = GenerateIn(dir, Fixture(), design);
    EXPECT_TRUE(out.failures.empty());
    EXPECT_EQ(out.header, ReadFile(kDataDir + "/golden/MyEditor.h"));
    EXPECT_EQ(out.source, ReadFile(kDataDir + "/golden/MyEditor.cpp"));
    EXPECT_EQ(design.bitmap_names, std::vector<std::string>{"hknob"});
    EXPECT_EQ(design.placed_controls[0].GetImageBitmapName("handle"), "hknob");
}

// The second run starts from a changed design: the unnamed control is now demoKnob1 and its slot
// without a file holds "0". Neither may be taken for something new, and bitmap_names must be
// rebuilt, not appended to, or hknob would be listed twice.
TEST(GenerateCode, GeneratingTwiceRewritesIdenticalFiles) {
    TempDir dir;
    Design design;
    AddWorkedExampleKnob(design);
    design.Add("CDemoKnob", {{"name", ""}}, {{"handle", ""}});
    const auto first = GenerateIn(dir, Fixture(), design);
    const auto second = GenerateIn(dir, Fixture(), design);
    EXPECT_EQ(first.header, second.header);
    EXPECT_EQ(first.source, second.source);
    EXPECT_EQ(design.bitmap_names, std::vector<std::string>{"hknob"});
}

// Only a truly empty string is filled, and what with depends on the place: the name is made from
// the class, a slot without a file gets "0", and the blank tag stays a blank.
TEST(GenerateCode, EmptyValuesAreFilledAndStayInTheDesign) {
    TempDir dir;
    Design design;
    ControlRecord& knob = design.Add("CDemoKnob", {{"name", ""}, {"tag", " "}}, {{"handle", ""}});
    const auto out = GenerateIn(dir, Fixture(), design);
    EXPECT_NE(out.header.find("    CDemoKnob *demoKnob1;\n"), std::string::npos) << out.header;
    EXPECT_NE(out.source.find("    demoKnob1 = 0\n"), std::string::npos) << "a slot without file writes 0";
    EXPECT_EQ(knob.GetProperty("name"), "demoKnob1") << "an empty name is made from the class";
    EXPECT_EQ(knob.GetProperty("tag"), " ") << "a blank is no empty value";
    EXPECT_EQ(knob.GetImageBitmapName("handle"), "0");
}

TEST(GenerateCode, EditorNameWithExtensionIsUsedAsTyped) {
    TempDir dir;
    Design design;
    const auto out = GenerateIn(dir, Fixture(), design, "MyEditor.h");
    // The suffix is added to the typed name and replaces nothing. The first comment line takes 16
    // characters with its line feed, so 18 also show the "cl" that starts the class; in the source
    // it is 18 and 20.
    EXPECT_EQ(out.header.substr(0, 18), "// MyEditor.h.h\ncl");
    EXPECT_EQ(out.source.substr(0, 20), "// MyEditor.h.cpp\nen");
    EXPECT_TRUE(std::filesystem::exists(dir.File("MyEditor.h.h")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("MyEditor.h.cpp")));
}

// One configuration and design per row; the files must come out exactly so.
struct TemplateCase {
    const char* what;
    std::string xml;
    // Called on an empty Design just before generation; it adds the row's controls in the order
    // they should be written.
    std::function<void(Design&)> design;
    std::string header;
    std::string source;
};

// Section setup writes one assignment per control: name "a" with /gfx/knob.png gives "a=hknob;",
// and name "k" without a file gives "k=0;".
const std::string kKnobClass =
    "<CDemoKnob><properties><name/></properties><images><handle/></images>"
    "<code><setup><name/>=<handle/>;</setup></code></CDemoKnob>";

std::vector<TemplateCase> TemplateCases() {
    // Captures by copy, since the returned function runs long after the arguments have gone.
    const auto knob = [](const std::string& name, const std::string& file) {
        return [=](Design& d) { d.Add("CDemoKnob", {{"name", name}}, {{"handle", file}}); };
    };
    const auto two = [](std::function<void(Design&)> a, std::function<void(Design&)> b) {
        return [=](Design& d) { a(d); b(d); };
    };
    // Two things explain many of the expected strings. The lists for controls, constructors and "=
    // 0" lines end with one extra line feed, even when empty, while those for bitmaps and image
    // tags stop after their last entry. And a tab element writes four blanks, which add to the
    // four that start each list line: a tab before images_go_here_equal_0 gives eight blanks
    // before "hknob = 0;".
    return {
        {"empty design: closing line feeds only", Fixture(), [](Design&) {},
         "// MyEditor.h\nclass MyEditor {\n\n};\n",
         "// MyEditor.cpp\nenum {\n};\n\n\n\n\n// end\n"},
        {"two controls share a file: one bitmap",
         Config(kKnobClass, "<bitmaps_go_here/>", "<image_tags_go_here/><setup/>"),
         two(knob("a", "/gfx/knob.png"), knob("b", "/gfx/knob.png")),
         "    CBitmap *hknob;\n", "    kknob,\na=hknob;b=hknob;"},
        {"same base name in two folders: two variables",
         Config(kKnobClass, "<bitmaps_go_here/>", "<bitmaps_constructors_go_here/><setup/>"),
         two(knob("a", "/one/knob.png"), knob("b", "/two/knob.png")),
         "    CBitmap *hknob;\n    CBitmap *hknob_2;\n",
         "    hknob = new CBitmap(kknob);\n    hknob_2 = new CBitmap(kknob_2);\n\na=hknob;b=hknob_2;"},
        {"background slot and a file named Back.png",
         Config(kKnobClass, "<bitmaps_go_here/>", "<image_tags_go_here/><setup/>"),
         two(knob("a", "hBack"), knob("b", "/gfx/Back.png")), "    CBitmap *hBack_2;\n",
         "    kBack_2,\na=hBack;b=hBack_2;"},
        {"control without a name property",
         Config("<CNoName><code><setup>x<nbsp/></setup></code></CNoName>", "<controls_go_here/>",
                "<controls_go_here_equal_0/><setup/>"),
         [](Design& d) { d.Add("CNoName", {{"tag", "3"}}); }, "    CNoName *;\n\n", "     = 0;\n\nx "},
        {"header of text runs only, joined without separator",
         Config("", "first run\n  keeps  inner\tspace <!-- split -->second run\n"),
         [](Design&) {}, "first run\n  keeps  inner\tspace second run\n", ""},
        {"text runs that are keywords act as keywords; a comment does not",
         Config(kKnobClass, "<tab/>name<tab/>controls_go_here<tab/>br<!--br-->nbsp",
                "<tab/>images_go_here_equal_0<tab/>setup"),
         knob("k", "/gfx/knob.png"), "    MyEditor        CDemoKnob *k;\n\n    \n ",
         "        hknob = 0;\n\n    setup"},
        {"inside a section only br, nbsp and tab are keywords, also as text runs",
         Config("<CDemoKnob><properties><name/></properties><code><s>tab<name/>br<tab/>name<nbsp/>"
                "<controls_go_here/></s></code></CDemoKnob>",
                "<s/>"),
         knob("k", ""), "    k\n    name ", ""},
        {"a keyword of the other template is a section reference",
         Config("<CDemoKnob><properties><name/></properties><code><controls_go_here>decl "
                "<name/>;</controls_go_here><image_tags_go_here>tag</image_tags_go_here></code>"
                "</CDemoKnob>",
                "<image_tags_go_here/>", "<controls_go_here/>"),
         knob("k", ""), "tag", "decl k;"},
        {"leading blanks after an element vanish, nbsp writes one",
         Config(kKnobClass, "<name/>   after<br/><name/><nbsp/>after"), [](Design&) {},
         "MyEditorafter\nMyEditor after", ""},
        {"two header elements: only the first",
         "<root><code_body><code><header>first</header><header>second</header>"
         "<source>src</source><source>other</source></code></code_body></root>",
         [](Design&) {}, "first", "src"},
        {"no code_body: both files empty",
         "<root><available_CControls>" + kKnobClass + "</available_CControls></root>",
         knob("k", "/gfx/knob.png"), "", ""},
        {"a section that no placed class defines writes nothing",
         Config(kKnobClass, "[<missing/>]", "[<setup/>]"), knob("k", ""), "[]", "[k=0;]"},
        {"a section element writes property value then bitmap name",
         Config("<CBoth><properties><handle/></properties><images><handle/></images>"
                "<code><setup><handle/>|<absent/>|</setup></code></CBoth>",
                "<setup/>"),
         [](Design& d) { d.Add("CBoth", {{"handle", "value"}}, {{"handle", "/gfx/img.png"}}); },
         "valuehimg||", ""},
        {"sections are written per reference, controls in design order",
         Config(kKnobClass + "<COther><properties><name/></properties><code><setup>(<name/>)"
                             "</setup></code></COther>",
                "<setup/>-<setup/>"),
         [](Design& d) {
             // The other class stands between the two knobs, so output grouped by class would come
             // out as a, c, b and fail.
             d.Add("CDemoKnob", {{"name", "a"}}, {{"handle", ""}});
             d.Add("COther", {{"name", "b"}});
             d.Add("CDemoKnob", {{"name", "c"}}, {{"handle", ""}});
         },
         "a=0;(b)c=0;-a=0;(b)c=0;", ""},
        {"controls of one class with other entry names each find their own",
         Config(kKnobClass + "<COther><properties><name/></properties><code><setup>(<name/>)"
                             "</setup></code></COther>",
                "", "<setup/>"),
         [](Design& d) {
             d.Add("CDemoKnob", {{"name", "a"}}, {{"handle", "/g/a.png"}});
             // "name" comes second here and first in the control before, so an entry position
             // remembered from that one would write "1" instead of "b".
             d.Add("CDemoKnob", {{"tag", "1"}, {"name", "b"}}, {{"handle", "/g/b.png"}});
             d.Add("COther", {{"name", "o"}});
             d.Add("CDemoKnob", {{"tag", "2"}, {"name", "c"}}, {{"handle", ""}});
             // With no name property the text before "=" is empty. "handle" is the second image,
             // so hd must be found by its name; x.png gets a variable too, but no section asks for
             // it.
             d.Add("CDemoKnob", {}, {{"other", "/g/x.png"}, {"handle", "/g/d.png"}});
             // Shares its file with the first control and so gets ha again, not a new variable.
             d.Add("CDemoKnob", {{"name", "e"}}, {{"handle", "/g/a.png"}});
         },
         "", "a=ha;b=hb;(o)c=0;=hd;e=ha;"},
        {"entities and line ends reach the files as the reader delivers them",
         Config(kKnobClass, "a &amp;&lt;b&gt; &#x41;&#x;\r\nc\r\n"), [](Design&) {},
         "a &<b> A&#x;\nc\n", ""},
    };
}

TEST(GenerateCode, TemplateCases) {
    for (const TemplateCase& c : TemplateCases()) {
        SCOPED_TRACE(c.what);
        // Folder and design are new for each row, so no file or name from one row can reach the
        // next.
        TempDir dir;
        Design design;
        c.design(design);
        const auto out = GenerateIn(dir, c.xml, design);
        // Holds for every row, including the configuration without code_body: an absent template
        // gives empty text and is not reported.
        EXPECT_TRUE(out.failures.empty());
        EXPECT_EQ(out.header, c.header);
        EXPECT_EQ(out.source, c.source);
    }
}

// Both calls write their configuration to the same path, so a template kept from the first run
// under that path would give "one" again.
TEST(GenerateCode, TemplatesAreReadAfreshEachTime) {
    TempDir dir;
    Design design;
    EXPECT_EQ(GenerateIn(dir, Config("", "one"), design).header, "one");
    EXPECT_EQ(GenerateIn(dir, Config("", "two"), design).header, "two");
}

}  // namespace
}  // namespace kw
