/*
 * Generates from names, template texts and bitmap paths of 100,000 characters, and from 10,000
 * controls that share 5,000 bitmap files, to show that nothing is cut, lost or listed twice. Both
 * tests go through GenerateIn and look at the header, source and failures it returns; the second
 * uses Count to tally repeated lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CodegenTestSupport.h"

namespace kw {
namespace {

using test::Config;
using test::Design;
using test::GenerateIn;
using test::TempDir;

// Counts matches that do not overlap, since each search starts after the last match: "aa" is found
// twice in "aaaa", at 0 and 2. The text to find must not be empty, or the search would never move
// on.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(GenerateLarge, LongNamesAndTextsPassUnchanged) {
    TempDir dir;
    const std::string name(100000, 'n');
    const std::string text(100000, 't');
    const std::string path = "/gfx/" + std::string(100000, 'f') + ".png";
    Design design;
    design.Add("CDemoKnob", {{"name", name}}, {{"handle", path}});
    const std::string editor(100000, 'e');
    const auto out = GenerateIn(
        dir,
        Config("<CDemoKnob><code><s><name/>=<handle/></s></code></CDemoKnob>", text + "<name/><controls_go_here/>",
               "<s/><image_tags_go_here/>"),
        design, "E");
    EXPECT_TRUE(out.failures.empty());
    EXPECT_EQ(out.header, text + "E" + "    CDemoKnob *" + name + ";\n\n");
    // The handle's folder and extension are dropped: /gfx/f.png would give hf as the bitmap and kf
    // as the image tag.
    EXPECT_EQ(out.source, name + "=h" + std::string(100000, 'f') + "    k" + std::string(100000, 'f') + ",\n");
    // A long editor name reaches the files too, as long as the system takes it
    // as a file name; a refused name is a box naming the file, never a crash.
    const auto long_name = GenerateIn(dir, Config("", "<name/>"), design, editor);
    if (long_name.failures.empty()) EXPECT_EQ(long_name.header, editor);
#ifndef _WIN32
    else EXPECT_EQ(long_name.failures[0].message,
                   "Could not write '" + dir.File(editor) + ".h': File name too long. Neither file was changed.\n");
#else  // Windows' words differ between its versions, and Wine's from both
    else {
        EXPECT_TRUE(long_name.failures[0].message.starts_with("Could not write '" + dir.File(editor) + ".h': "));
        EXPECT_TRUE(long_name.failures[0].message.ends_with(". Neither file was changed.\n"));
    }
#endif
}

TEST(GenerateLarge, TenThousandControlsWithFiveThousandFiles) {
    TempDir dir;
    Design design;
    constexpr int kControls = 10000;
    // Controls i and i + 5000 share a file, so each bitmap is used twice but must be listed once.
    // hBack is no file path and adds none.
    for (int i = 0; i < kControls; ++i)
        design.Add("CDemoKnob", {{"name", "k" + std::to_string(i)}},
                   {{"handle", "/gfx/f" + std::to_string(i % 5000) + ".png"}, {"back", "hBack"}});
    const auto out = GenerateIn(dir,
                                Config("<CDemoKnob><code><s><name/>(<handle/>,<back/>)<br/></s></code></CDemoKnob>",
                                       "<controls_go_here/><bitmaps_go_here/>",
                                       "<bitmaps_destructors_go_here/><s/>"),
                                design);
    // An ASSERT, because the next line reads element 4999.
    ASSERT_EQ(design.bitmap_names.size(), 5000u);
    EXPECT_EQ(design.bitmap_names[4999], "hf4999");
    EXPECT_EQ(Count(out.header, "    CDemoKnob *k"), 10000u);
    EXPECT_EQ(Count(out.header, "    CBitmap *hf"), 5000u);
    EXPECT_EQ(Count(out.source, "->forget();\n"), 5000u);
    // 9999 % 5000 is 4999, and 5000 % 5000 is 0, so k5000 shares its bitmap with k0.
    EXPECT_NE(out.source.find("k9999(hf4999,hBack)\n"), std::string::npos);
    EXPECT_NE(out.source.find("k5000(hf0,hBack)\n"), std::string::npos);
}

}  // namespace
}  // namespace kw
