#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CodegenTestSupport.h"
#include "codegen/BitmapNames.h"

namespace kw {
namespace {

using test::Design;

TEST(BitmapNames, VariableFromPath) {
    struct Case {
        const char* path;
        const char* separators;
        const char* variable;
    } cases[] = {
        {"/gfx/knob.png", "/", "hknob"},
        {"knob.png", "/", "hknob"},
        {"/gfx/knob.jpeg", "/", "hknob."},        // always four characters go
        {"/gfx/Back.png", "/", "hBack"},
        {"/my gfx/big-knob 2.png", "/", "hbig-knob 2"},  // no identifier check
        {"/gfx/.png", "/", "h"},
        {"/gfx/ab", "/", "h"},                     // the last four reach into the folder
        {"abc", "/", "h"},
        {"", "/", "h"},
        {"C:\\gfx\\knob.png", "/", "hC:\\gfx\\knob"},  // a backslash is no separator here
        {"C:\\gfx\\knob.png", "\\/", "hknob"},
        {"C:\\gfx/sub\\knob.png", "\\/", "hknob"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitmapVariableName(c.path, c.separators), c.variable) << c.path;
    EXPECT_EQ(PathSeparators(), "/");
    EXPECT_EQ(ImageTag("hknob"), "kknob");
    EXPECT_EQ(ImageTag("h"), "k");
}

TEST(BitmapNames, DistinctFilesInDesignOrder) {
    Design d;
    ControlRecord& a = d.Add("C", {}, {{"back", "/gfx/panel.png"}, {"handle", "/gfx/knob.png"}});
    ControlRecord& b = d.Add("C", {}, {{"back", "/gfx/panel.png"}, {"handle", ""}});
    ControlRecord& c = d.Add("C", {}, {{"back", "hBack"}, {"handle", "/other/knob.png"}});
    b.images[1].bitmap_name = "kept";
    d.bitmap_names = {"stale"};
    AssignBitmapNames(d.placed_controls, d.bitmap_names);
    EXPECT_EQ(d.bitmap_names, (std::vector<std::string>{"hpanel", "hknob", "hknob"}));
    EXPECT_EQ(a.images[0].bitmap_name, "hpanel");
    EXPECT_EQ(b.images[0].bitmap_name, "hpanel");
    EXPECT_EQ(a.images[1].bitmap_name, "hknob");
    EXPECT_EQ(b.images[1].bitmap_name, "kept") << "a slot without file keeps its name";
    EXPECT_EQ(c.images[0].bitmap_name, "hBack");
    EXPECT_EQ(c.images[1].bitmap_name, "hknob");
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
// for each collected path.
void NestedWalks(ControlList& controls, std::vector<std::string>& names) {
    names.clear();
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
    for (const std::string& path : paths) {
        const std::string variable = BitmapVariableName(path, "/");
        names.push_back(variable);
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
            const int slots = pick(30);  // past the direct-search limit now and then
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
        NestedWalks(slow.placed_controls, slow.bitmap_names);
        ASSERT_EQ(fast.bitmap_names, slow.bitmap_names) << "round " << round;
        for (std::size_t c = 0; c < fast.placed_controls.Count(); ++c)
            for (std::size_t s = 0; s < fast.placed_controls[c].images.size(); ++s)
                ASSERT_EQ(fast.placed_controls[c].images[s].bitmap_name,
                          slow.placed_controls[c].images[s].bitmap_name)
                    << "round " << round << " control " << c << " slot " << s;
    }
}

}  // namespace
}  // namespace kw
