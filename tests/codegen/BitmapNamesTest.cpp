#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "CodegenTestSupport.h"
#include "codegen/BitmapNames.h"
#include "codegen/Identifiers.h"

namespace kw {
namespace {

using test::Design;

TEST(BitmapNames, VariableFromPath) {
    struct Case {
        const char* path;
        const char* variable;
    } cases[] = {
        {"/gfx/knob.png", "hknob"},
        {"knob.png", "hknob"},
        {"/gfx/Back.png", "hBack"},  // made unique only among the design's names
        {"/gfx/knob_body.png", "hknob_body"},
        {"/gfx/knob.jpeg", "hknob"},  // the extension is what follows the last dot
        {"/gfx/knob.tiff", "hknob"},
        {"/gfx/knob.strip.png", "hknob_strip"},
        {"/gfx/knob", "hknob"},  // no dot, no extension
        {"/gfx.d/knob", "hknob"},  // a dot in a folder is no extension
        {"/gfx/.png", "h"},  // a dot file: all extension
        {"/gfx/.hidden.png", "h_hidden"},
        {"", "h"},
        {"/gfx/", "h"},
        {"/gfx/knob-2.png", "hknob_2"},
        {"/my gfx/my knob.png", "hmy_knob"},
        {"/gfx/a - b.png", "ha_b"},  // a run of refused characters is one _
        {"/gfx/knob__2.png", "hknob_2"},  // so no double underscore ever
        {"/gfx/_Knob.png", "h_Knob"},
        {"/gfx/2knob.png", "h2knob"},  // the h keeps a leading digit valid
        {"/gfx/class.png", "hclass"},
        {"/gfx/kn\xC3\xB6" "b.png", "hkn_b"},  // one _ for a two-byte character
        {"/gfx/\xE2\x82\xAC.png", "h_"},  // and for a three-byte one
        {"/gfx/kn\xF6" "b.png", "hkn_b"},  // a Latin-1 byte on its own
        {"/gfx/\xFF\xFE.png", "h_"},
        {"C:\\gfx\\knob.png", "hknob"},  // a Windows path, on every platform
        {"C:\\gfx/sub\\knob.png", "hknob"},
    };
    for (const Case& c : cases) EXPECT_EQ(BitmapVariableName(c.path), c.variable) << c.path;
    EXPECT_EQ(ImageTag("hknob"), "kknob");
    EXPECT_EQ(ImageTag("h"), "k");
}

// Every variable and every tag is an identifier the compiler takes, and no
// two of them, nor one of them and hBack/kBack, are equal.
void ExpectUsableAndUnique(const std::vector<std::string>& variables) {
    std::set<std::string> seen{"hBack", "kBack"};
    for (const std::string& v : variables)
        for (const std::string& name : {v, ImageTag(v)}) {
            EXPECT_TRUE(IsIdentifier(name)) << name;
            EXPECT_FALSE(IsKeyword(name)) << name;
            EXPECT_FALSE(IsReserved(name)) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        }
}

TEST(BitmapNames, EveryFileGetsItsOwnUsableName) {
    struct Case {
        const char* what;
        std::vector<std::string> paths;  // one control per path, in this order
        std::vector<std::string> variables;
        std::vector<std::string> typed = {};  // control names typed by the user
    } cases[] = {
        {"plain names stay", {"/gfx/knob.png", "/gfx/fader.bmp"}, {"hknob", "hfader"}},
        {"one file used twice, one variable", {"/gfx/knob.png", "/gfx/knob.png"}, {"hknob"}},
        {"same base name in two folders", {"/a/knob.png", "/b/knob.png", "/c/knob.png"},
         {"hknob", "hknob_2", "hknob_3"}},
        {"same name, other extension", {"/a/knob.png", "/a/knob.bmp"}, {"hknob", "hknob_2"}},
        {"a suffix skips a real file's name", {"/a/knob.png", "/b/knob.png", "/c/knob_2.png"},
         {"hknob", "hknob_3", "hknob_2"}},
        {"whichever comes first", {"/c/knob_2.png", "/a/knob.png", "/b/knob.png"},
         {"hknob_2", "hknob", "hknob_3"}},
        {"two files wanting the suffixed name", {"/a/knob_2.png", "/b/knob_2.png", "/a/knob.png", "/b/knob.png"},
         {"hknob_2", "hknob_2_2", "hknob", "hknob_3"}},
        {"names that the rule makes equal", {"/gfx/knob-2.png", "/gfx/knob 2.png", "/gfx/knob_2.png"},
         {"hknob_2", "hknob_2_2", "hknob_2_3"}},
        {"the background's names are taken", {"/gfx/Back.png", "/gfx/Back.bmp"}, {"hBack_2", "hBack_3"}},
        {"a typed control name is taken, as variable or as tag", {"/gfx/knob.png", "/gfx/fader.png"},
         {"hknob_2", "hfader_2"}, {"hknob", "kfader"}},
        {"odd names", {"/gfx/.png", "/gfx/.bmp", "/gfx/\xE2\x82\xAC.png", "/gfx/$.png"}, {"h", "h_2", "h_", "h_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d;
        for (std::size_t i = 0; i < c.paths.size(); ++i)
            d.Add("C", {{"name", i < c.typed.size() ? c.typed[i] : ""}}, {{"handle", c.paths[i]}});
        AssignBitmapNames(d.placed_controls, d.bitmap_names);
        EXPECT_EQ(d.bitmap_names, c.variables);
        ExpectUsableAndUnique(d.bitmap_names);
        std::vector<std::string> distinct;
        for (const std::string& p : c.paths)
            if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
        ASSERT_EQ(distinct.size(), d.bitmap_names.size()) << "never merged, never split";
        for (std::size_t i = 0; i < c.paths.size(); ++i) {
            const auto entry = std::find(distinct.begin(), distinct.end(), c.paths[i]) - distinct.begin();
            EXPECT_EQ(d.placed_controls[i].images[0].bitmap_name, d.bitmap_names[static_cast<std::size_t>(entry)])
                << c.paths[i];
        }
    }
}

TEST(BitmapNames, DistinctFilesInDesignOrder) {
    Design d;
    ControlRecord& a = d.Add("C", {}, {{"back", "/gfx/panel.png"}, {"handle", "/gfx/knob.png"}});
    ControlRecord& b = d.Add("C", {}, {{"back", "/gfx/panel.png"}, {"handle", ""}});
    ControlRecord& c = d.Add("C", {}, {{"back", "hBack"}, {"handle", "/other/knob.png"}});
    b.images[1].bitmap_name = "kept";
    d.bitmap_names = {"stale"};
    AssignBitmapNames(d.placed_controls, d.bitmap_names);
    EXPECT_EQ(d.bitmap_names, (std::vector<std::string>{"hpanel", "hknob", "hknob_2"}));
    EXPECT_EQ(a.images[0].bitmap_name, "hpanel");
    EXPECT_EQ(b.images[0].bitmap_name, "hpanel");
    EXPECT_EQ(a.images[1].bitmap_name, "hknob");
    EXPECT_EQ(b.images[1].bitmap_name, "kept") << "a slot without file keeps its name";
    EXPECT_EQ(c.images[0].bitmap_name, "hBack");
    EXPECT_EQ(c.images[1].bitmap_name, "hknob_2");
}

TEST(BitmapNames, OnlyTheImagesThatNumImagesCounts) {
    Design d;
    ControlRecord& beyond = d.Add("C", {}, {{"one", "/gfx/one.png"}});
    beyond.NumImages = 1000000;  // missing slots count as absent
    ControlRecord& fewer = d.Add("C", {}, {{"a", "/gfx/a.png"}, {"b", "/gfx/b.png"}});
    fewer.NumImages = 1;
    ControlRecord& negative = d.Add("C", {}, {{"n", "/gfx/n.png"}});
    negative.NumImages = -5;
    AssignBitmapNames(d.placed_controls, d.bitmap_names);
    EXPECT_EQ(d.bitmap_names, (std::vector<std::string>{"hone", "ha"}));
    EXPECT_EQ(beyond.images[0].bitmap_name, "hone");
    EXPECT_EQ(fewer.images[1].bitmap_name, "");
    EXPECT_EQ(negative.images[0].bitmap_name, "");
}

TEST(BitmapNames, ImagesAreLookedUpByName) {
    // Index 1 names "twin" again and so reaches the first slot of that name:
    // the second slot's file is never collected and its name never set.
    Design d;
    ControlRecord& r = d.Add("C", {}, {{"twin", ""}, {"twin", ""}});
    r.images[0].file_path = "/gfx/first.png";
    r.images[1].file_path = "/gfx/second.png";
    AssignBitmapNames(d.placed_controls, d.bitmap_names);
    EXPECT_EQ(d.bitmap_names, std::vector<std::string>{"hfirst"});
    EXPECT_EQ(r.images[0].bitmap_name, "hfirst");
    EXPECT_EQ(r.images[1].bitmap_name, "");
}

// The rule as written: collect with nested walks, then walk everything again
// for each collected path and give its slots the variable made for it. Which
// variable that is the table above shows; here it is taken from `names`.
void NestedWalks(ControlList& controls, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (auto& c : controls)
        for (int32_t i = 0; i < c->NumImages; ++i) {
            const auto image = c->GetImageName(static_cast<std::size_t>(i));
            if (!image) continue;
            const std::string path = c->GetImagePath(*image);
            if (path.empty() || path == "hBack" ||
                std::find(paths.begin(), paths.end(), path) != paths.end())
                continue;
            paths.push_back(path);
        }
    ASSERT_EQ(paths.size(), names.size());
    for (std::size_t j = 0; j < paths.size(); ++j) {
        const std::string& path = paths[j];
        const std::string& variable = names[j];
        for (auto& c : controls)
            for (int32_t i = 0; i < c->NumImages; ++i) {
                const auto image = c->GetImageName(static_cast<std::size_t>(i));
                if (image && c->GetImagePath(*image) == path) c->SetImageBitmapName(*image, variable);
            }
    }
}

TEST(BitmapNames, SameResultAsTheNestedWalks) {
    std::mt19937 rng(1234);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* files[] = {"", "hBack", "/a/k.png", "/b/k.png", "/a/x.bmp", "y.png", "/z", "/a/k.png"};
    for (int round = 0; round < 200; ++round) {
        Design fast, slow;
        const int controls = pick(6);
        for (int c = 0; c < controls; ++c) {
            test::NamedValues images;
            const int slots = pick(30);
            for (int s = 0; s < slots; ++s)
                images.push_back({"img" + std::to_string(pick(slots + 1)), files[pick(8)]});
            const int32_t num = pick(3) == 0 ? pick(40) - 5 : slots;
            for (Design* d : {&fast, &slow}) {
                ControlRecord& r = d->Add("C", {}, images);
                r.NumImages = num;
                if (slots > 0) r.images[0].bitmap_name = "old";
            }
        }
        AssignBitmapNames(fast.placed_controls, fast.bitmap_names);
        NestedWalks(slow.placed_controls, fast.bitmap_names);
        ExpectUsableAndUnique(fast.bitmap_names);
        for (std::size_t c = 0; c < fast.placed_controls.Count(); ++c)
            for (std::size_t s = 0; s < fast.placed_controls[c].images.size(); ++s)
                ASSERT_EQ(fast.placed_controls[c].images[s].bitmap_name,
                          slow.placed_controls[c].images[s].bitmap_name)
                    << "round " << round << " control " << c << " slot " << s;
    }
}

}  // namespace
}  // namespace kw
