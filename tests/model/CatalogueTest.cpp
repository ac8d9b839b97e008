/*
 * Checks how well-formed catalogue XML turns into control records, and how the first image name of
 * a class is looked up. Most tests pass a short list of classes through Wrap and Parse, which work
 * in memory without touching a file, and then look at the records that come out. Sections are
 * applied in the order they stand in the file, so several expected values depend on what comes
 * first or last. The last test goes through the real file name and the reporter instead.
 */
#include <gtest/gtest.h>

#include "model/Catalogue.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. The
// document is destroyed on return, so the records must not point into it.
ControlCatalogue Parse(const std::string& xml) {
    ConfigDocument config;
    EXPECT_TRUE(config.Parse(xml)) << config.ErrorDescription();
    ControlCatalogue catalogue;
    ReadCatalogue(config.Document(), catalogue);
    return catalogue;
}

std::string Wrap(const std::string& classes) {
    return "<root><available_CControls>" + classes + "</available_CControls></root>";
}

// Puts a semicolon after each name, so one comparison covers order, number and duplicates:
// properties a, c, a give "a;c;a;".
std::string PropertyNames(const ControlRecord& r) {
    std::string out;
    for (const auto& p : r.properties) out += p.name + ";";
    return out;
}

TEST(Catalogue, ReadsClassesPropertiesImagesAndSettings) {
    const auto cat = Parse(Wrap(R"(
      <CKnob>
        <settings><NumImages>2</NumImages><NumStacked>31</NumStacked><HasGUIImage>true</HasGUIImage></settings>
        <properties><name/><tag>default?</tag><pos_x/></properties>
        <images><background/><handle/></images>
        <code><decl>ignored</decl></code>
      </CKnob>
      <!-- a comment adds no entry -->
      stray text adds no entry
      <CTextLabel><properties><name/></properties></CTextLabel>)"));
    // Two, although a comment and a run of text stand between the classes.
    ASSERT_EQ(cat.Count(), 2u);
    const ControlRecord& knob = cat[0];
    EXPECT_EQ(knob.class_name, "CKnob");
    EXPECT_EQ(PropertyNames(knob), "name;tag;pos_x;");
    EXPECT_EQ(knob.GetProperty("tag"), "") << "content of a property element is no default";
    ASSERT_EQ(knob.images.size(), 2u);
    EXPECT_EQ(knob.images[1].name, "handle");
    EXPECT_EQ(knob.NumImages, 2);
    EXPECT_EQ(knob.NumStacked, 31);
    EXPECT_TRUE(knob.HasGUIImage);
    // Has neither images nor settings, so its numbers and flag must come out as zero and false
    // rather than carry over from the knob before it.
    const ControlRecord& label = cat[1];
    EXPECT_EQ(label.NumImages, 0);
    EXPECT_EQ(label.NumStacked, 0);
    EXPECT_FALSE(label.HasGUIImage);
    EXPECT_EQ(label.pos_x, 0);
}

// An images section sets NumImages to the slot count and a setting overwrites it, so the later one
// wins. After counts 2 and is then set to 1; Before is set to 1 and then counted as 2. A number
// too large for 32 bits ends at 2147483647.
TEST(Catalogue, NumImagesSettingCountsOnlyAfterTheLastImages) {
    const auto cat = Parse(Wrap(
        "<After><images><a/><b/></images><settings><NumImages>1</NumImages></settings></After>"
        "<Before><settings><NumImages>1</NumImages></settings><images><a/><b/></images></Before>"
        "<Huge><images><a/></images><settings><NumImages>99999999999</NumImages>"
        "<NumStacked>-4</NumStacked></settings></Huge>"));
    EXPECT_EQ(cat[0].NumImages, 1);
    EXPECT_EQ(cat[1].NumImages, 2);
    EXPECT_EQ(cat[2].NumImages, 2147483647);
    EXPECT_EQ(cat[2].NumStacked, -4);
}

// Each case follows an earlier settings section that sets NumStacked to 5. A 5 at the end
// therefore means the element was passed over, while 0 means its text was taken and held no
// number, as with "abc".
TEST(Catalogue, SettingsTakeOnlyATextRunAsFirstChild) {
    struct Case {
        const char* settings;
        bool has_gui_image;
        int32_t num_stacked;
    };
    // Whitespace before the text is dropped but whitespace after it counts, so "true" behind a
    // line break is accepted and "true " is not. Numbers are read from the front: " 12 frames"
    // gives 12.
    const Case cases[] = {
        {"<HasGUIImage>true</HasGUIImage>", true, 5},
        {"<HasGUIImage>\n   true</HasGUIImage>", true, 5},
        {"<HasGUIImage>true\n</HasGUIImage>", false, 5},
        {"<HasGUIImage>true </HasGUIImage>", false, 5},
        {"<HasGUIImage>TRUE</HasGUIImage>", false, 5},
        {"<HasGUIImage>1</HasGUIImage>", false, 5},
        {"<NumStacked></NumStacked>", false, 5},
        {"<NumStacked/>", false, 5},
        {"<NumStacked><!-- 3 -->3</NumStacked>", false, 5},
        {"<NumStacked><x/>3</NumStacked>", false, 5},
        {"<NumStacked> 12 frames</NumStacked>", false, 12},
        {"<NumStacked>abc</NumStacked>", false, 0},
    };
    for (const Case& c : cases) {
        const auto cat = Parse(Wrap(std::string("<C><settings><NumStacked>5</NumStacked></settings>"
                                                "<settings>") +
                                    c.settings + "</settings></C>"));
        ASSERT_EQ(cat.Count(), 1u);
        EXPECT_EQ(cat[0].HasGUIImage, c.has_gui_image) << c.settings;
        EXPECT_EQ(cat[0].NumStacked, c.num_stacked) << c.settings;
    }
}

// A second section of the same kind adds to the first: a, then c and a, with b left out because
// its parent is no properties section. Two classes of the same name stay two records.
TEST(Catalogue, SectionsAccumulateAndDuplicatesStay) {
    const auto cat = Parse(Wrap(
        "<C><properties><a/></properties><other><b/></other><properties><c/><a/></properties>"
        "<images/><images><i/></images></C><C><images><j/></images></C>"));
    ASSERT_EQ(cat.Count(), 2u);
    EXPECT_EQ(PropertyNames(cat[0]), "a;c;a;");
    EXPECT_EQ(cat[0].images.size(), 1u);
    EXPECT_EQ(cat[1].images[0].name, "j");
}

TEST(Catalogue, MissingRootOrListGivesAnEmptyCatalogue) {
    // The list is looked for under root alone, so the same list below another top element is not
    // found.
    EXPECT_EQ(Parse("<other><available_CControls><C/></available_CControls></other>").Count(), 0u);
    EXPECT_EQ(Parse("<root><code_body/></root>").Count(), 0u);
    // A comment named like the list is found first and has no children.
    EXPECT_EQ(Parse("<root><!--available_CControls--><available_CControls><C/></available_CControls></root>").Count(), 0u);
}

// The search takes the first match at each level and does not go back. EmptyFirst has an image in
// its second section, but the empty first one decides and there is no value. Text and comments
// before the first element are skipped, which gives "img".
TEST(FirstImageName, FollowsFirstMatchesThroughTheFile) {
    ConfigDocument config;
    ASSERT_TRUE(config.Parse(Wrap(
        "<Dup><images><first/></images></Dup><Dup><images><second/></images></Dup>"
        "<EmptyFirst><images/><images><late/></images></EmptyFirst>"
        "<Text><images>words <!-- c --> <img/></images></Text>"
        "<NoImages><properties/></NoImages>"
        "<Long><images><" + std::string(300, 'L') + "/></images></Long>")));
    const TiXmlDocument& doc = config.Document();
    EXPECT_EQ(FirstImageName(doc, "Dup"), "first");
    EXPECT_FALSE(FirstImageName(doc, "EmptyFirst").has_value());
    EXPECT_EQ(FirstImageName(doc, "Text"), "img");
    EXPECT_FALSE(FirstImageName(doc, "NoImages").has_value());
    EXPECT_FALSE(FirstImageName(doc, "Absent").has_value());
    EXPECT_EQ(FirstImageName(doc, "Long"), std::string(127, 'L'));
}

// Both calls find the file through the working directory, so it has to be written and the
// directory changed before either runs.
TEST(Catalogue, ReadsTheFileByNameAndReportsNothingWhenItIsFine) {
    test::TempDir dir;
    dir.Write("DefaultControls.xml", Wrap("<CKnob><images><handle/></images></CKnob>"));
    test::ScopedCwd cwd(dir.path());
    RecordingReporter reporter;
    ControlCatalogue cat;
    LoadCatalogue(cat, reporter);
    EXPECT_EQ(cat.Count(), 1u);
    EXPECT_EQ(FirstImageName("CKnob", reporter), "handle");
    EXPECT_TRUE(reporter.failures.empty());
}

}  // namespace
}  // namespace kw
