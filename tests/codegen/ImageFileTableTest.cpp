// The image_files_go_here keyword: one line per image file, in the order of
// the image tags, so that a build can number the files as the enum does; the
// design's background first, under the enum's first tag, kBack.
#include <gtest/gtest.h>

#include "CodegenTestSupport.h"

namespace kw {
namespace {

using test::Config;
using test::Design;
using test::GenerateIn;
using test::TempDir;

// One class with two image slots, a and b; the designs below fill them by those names.
const std::string kClass = "<CPad><properties><name/></properties><images><a/><b/></images></CPad>";
// The literal -- splits the output: the enum tags come above it and the image files below, so each
// expected string shows both lists in the same order.
const std::string kSource = "<image_tags_go_here/>--<br/><image_files_go_here/>";

TEST(ImageFileTable, EachFileOnceInTagOrderWithoutBackgroundOrEmptySlots) {
    TempDir dir;
    Design design;
    design.Add("CPad", {{"name", "p1"}}, {{"a", "/skin/knob.png"}, {"b", "hBack"}});
    design.Add("CPad", {{"name", "p2"}}, {{"a", ""}, {"b", "/other/slider.png"}});
    // Both files are already listed, kknob through p1 and kslider through p2. Naming them again in
    // reverse order must add no line and leave the first-use order as it is.
    design.Add("CPad", {{"name", "p3"}}, {{"a", "/other/slider.png"}, {"b", "/skin/knob.png"}});
    design.Add("CPad", {{"name", "p4"}}, {{"a", "rel/dial.png"}, {"b", ""}});
    const auto out = GenerateIn(dir, Config(kClass, "", kSource), design);
    EXPECT_TRUE(out.failures.empty());
    EXPECT_EQ(out.source,
              "    kknob,\n    kslider,\n    kdial,\n--\n"
              "// image kknob /skin/knob.png\n"
              "// image kslider /other/slider.png\n"
              "// image kdial rel/dial.png\n");
}

TEST(ImageFileTable, FollowsTheNamingOfSlotsItPassesOver) {
    TempDir dir;
    Design design;
    // Beyond NumImages: no name, no line. A second slot of one name: only the
    // first is named, so only its file is listed.
    ControlRecord& short_one = design.Add("CPad", {{"name", "p1"}}, {{"a", "/s/one.png"}, {"b", "/s/two.png"}});
    // The count alone drops slot b, although its path is still filled in.
    short_one.NumImages = 1;
    ControlRecord& twice = design.Add("CPad", {{"name", "p2"}}, {{"a", "/s/three.png"}, {"a", ""}});
    // Set by index, because the name a fits both slots.
    twice.images[1].file_path = "/s/four.png";
    const auto out = GenerateIn(dir, Config(kClass, "", kSource), design);
    EXPECT_EQ(out.source, "    kone,\n    kthree,\n--\n// image kone /s/one.png\n// image kthree /s/three.png\n");
}

TEST(ImageFileTable, ALineBreakInAPathCannotEndTheComment) {
    TempDir dir;
    Design design;
    // Each line break becomes a ? in the comment line, which keeps #error.png from starting a line
    // of its own as a directive. In the tag, the break and the # together become one underscore,
    // giving kx_error.
    design.Add("CPad", {{"name", "p1"}}, {{"a", "/s/x\n#error.png"}, {"b", "/s/y\r.png"}});
    const auto out = GenerateIn(dir, Config(kClass, "", kSource), design);
    EXPECT_NE(out.source.find("// image kx_error /s/x?#error.png\n"), std::string::npos) << out.source;
    EXPECT_NE(out.source.find("// image ky_ /s/y?.png\n"), std::string::npos) << out.source;
}

TEST(ImageFileTable, FilesOfOneBaseNameKeepTheirOwnTags) {
    TempDir dir;
    Design design;
    design.Add("CPad", {{"name", "p1"}}, {{"a", "/a/knob.png"}, {"b", "/b/knob.png"}});
    // The second use of /b/knob.png must find kknob_2 again and not make a third tag. Back.png
    // gets kBack_2 though no other file has that base name, since the plain name belongs to the
    // background.
    design.Add("CPad", {{"name", "p2"}}, {{"a", "/b/knob.png"}, {"b", "/skin/Back.png"}});
    const auto out = GenerateIn(dir, Config(kClass, "", kSource), design);
    EXPECT_EQ(out.source,
              "    kknob,\n    kknob_2,\n    kBack_2,\n--\n"
              "// image kknob /a/knob.png\n"
              "// image kknob_2 /b/knob.png\n"
              "// image kBack_2 /skin/Back.png\n");
}

// The background is the enum's kBack: its line comes first, whatever the
// controls hold, and is not taken for a file named Back.png or for a slot
// linked to the background.
TEST(ImageFileTable, TheBackgroundComesFirstAsKBack) {
    TempDir dir;
    Design design;
    design.background = "/skin/my back\nground.png";
    design.Add("CPad", {{"name", "p1"}}, {{"a", "/skin/Back.png"}, {"b", "hBack"}});
    design.Add("CPad", {{"name", "p2"}}, {{"a", "/skin/my back\nground.png"}, {"b", ""}});
    const auto out = GenerateIn(dir, Config(kClass, "", kSource), design);
    EXPECT_TRUE(out.failures.empty());
    EXPECT_EQ(out.source,
              "    kBack_2,\n    kmy_back_ground,\n--\n"
              "// image kBack /skin/my back?ground.png\n"
              "// image kBack_2 /skin/Back.png\n"
              "// image kmy_back_ground /skin/my back?ground.png\n");
}

TEST(ImageFileTable, NoImagesWriteNothing) {
    TempDir dir;
    Design design;
    // An empty slot and one linked to the background both count as no file, so only the template's
    // own text is left.
    design.Add("CPad", {{"name", "p1"}}, {{"a", ""}, {"b", "hBack"}});
    EXPECT_EQ(GenerateIn(dir, Config(kClass, "", kSource), design).source, "--\n");
}

}  // namespace
}  // namespace kw
