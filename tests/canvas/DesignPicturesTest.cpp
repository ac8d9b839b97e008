// The pictures of a design just read from its file: each file decoded once
// and shared by every slot that names it; a file that gives none is told
// once, with the picture reader's own words, and costs its slots nothing but
// the picture: the names and the saved sizes stay.
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas/DesignPictures.h"
#include "design/DesignFile.h"
#include "support/BadDesignFiles.h"
#include "support/ImageFiles.h"
#include "support/TestFiles.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// A control as a design file gives it: its size as saved, and one slot for
// each (name, file).
std::unique_ptr<ControlRecord> Saved(int w, int h, const std::vector<std::pair<std::string, std::string>>& slots) {
    auto control = std::make_unique<ControlRecord>("CKnob");
    for (const auto& [name, file] : slots) {
        control->images.push_back(ImageSlot{"", name, file, nullptr});
        // The slots are pushed straight onto the vector, so the count beside it is raised by hand
        // to stay equal to the number of slots.
        ++control->NumImages;
    }
    control->SetSize(w, h);
    return control;
}

// Nine slots over three controls name four real paths, plus the background's name and an empty
// one. The knob file is named by controls 0 and 2 and the missing file by controls 0 and 1, so
// both sharing and telling once are tried across controls, not just within one.
TEST(DesignPictures, EachFileIsDecodedOnceAndEachFailureToldOnce) {
    TempDir dir;
    const std::string knob = SavePng(SolidImage(6, 4, {255, 0, 0}), dir.File("knob.png"));
    const std::string handle = SavePng(SolidImage(3, 2, {0, 255, 0}), dir.File("handle.png"));
    const std::string gone = dir.File("gone.png");
    // The name ends in .png but the bytes are plain text, so this file exists and fails only when
    // it is decoded.
    const std::string text = dir.Write("text.png", "no picture at all");
    fs::create_directory(dir.File("folder.png"));

    ControlList controls;
    controls.Append(Saved(40, 30, {{"body", knob}, {"handle", gone}}));
    // Two images of one name, each with its own file.
    controls.Append(Saved(-5, 0, {{"body", gone}, {"body", handle}, {"linked", kBackgroundImage}, {"none", ""}}));
    controls.Append(Saved(7, 7, {{"body", text}, {"handle", knob}, {"other", dir.File("folder.png")}}));

    const std::vector<PictureProblem> problems = AttachDesignPictures(controls);
    // Four slots fail but three problems are expected, since the missing file is named twice. The
    // background's name and the empty path count as no failure. The order is that of first
    // mention: the missing file in control 0, then the text and the folder in control 2.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].path, gone);
    EXPECT_EQ(problems[0].reason, "Can't load image from file '" + gone + "': file does not exist.");
    EXPECT_EQ(problems[1].path, text);
    // Only the presence of a reason is checked here, while the other two are compared word for
    // word.
    EXPECT_NE(problems[1].reason, "");
    EXPECT_EQ(problems[2].path, dir.File("folder.png"));
    EXPECT_EQ(problems[2].reason, "The image '" + dir.File("folder.png") + "' is a folder, not a file Knobwright can open.");

    const auto& first = controls[0].images;
    const auto& second = controls[1].images;
    const auto& third = controls[2].images;
    ASSERT_NE(first[0].bitmap, nullptr);
    EXPECT_EQ(first[0].bitmap->GetSize(), wxSize(6, 4));
    // This compares the pointers, so a second decoding of the same file would fail even with equal
    // pixels.
    EXPECT_EQ(first[0].bitmap, third[1].bitmap) << "one picture for one file";
    ASSERT_NE(second[1].bitmap, nullptr) << "the second image of a name has its own picture";
    EXPECT_EQ(second[1].bitmap->GetSize(), wxSize(3, 2));
    // These are the six slots left of the nine once the three with pictures are taken out.
    for (const ImageSlot* without : {&first[1], &second[0], &second[2], &second[3], &third[0], &third[2]})
        EXPECT_EQ(without->bitmap, nullptr) << without->name << " " << without->file_path;

    // Nothing but the pictures changed.
    EXPECT_EQ(first[1].file_path, gone);
    EXPECT_EQ(second[0].file_path, gone);
    EXPECT_EQ(second[1].file_path, handle);
    EXPECT_EQ(second[2].file_path, kBackgroundImage);
    EXPECT_EQ(third[0].file_path, text);
    EXPECT_EQ(controls[0].size_width, 40);
    EXPECT_EQ(controls[0].size_height, 30);
    // Control 1 did get a 3 by 2 picture in its second slot, yet its odd saved size of -5 by 0 is
    // neither corrected nor replaced by the picture's.
    EXPECT_EQ(controls[1].size_width, -5);
    EXPECT_EQ(controls[1].size_height, 0);
}

TEST(DesignPictures, PathsBehindAndAbsoluteThatAreGoneAreNamedAsTheyResolve) {
    // The row is looked up by its description. If that text changes in the table, the loop runs
    // out and the FAIL below reports it, so the test can't pass without checking anything.
    for (const BadDesignRow& row : BadDesignRows()) {
        if (std::string(row.what) != "pictures behind .. and absolute paths that do not exist") continue;
        TempDir dir;
        std::string message;
        std::optional<Design> design = ReadDesignFile(row.make(dir), message);
        ASSERT_TRUE(design) << message;
        // The normalising works on the text alone, so the file need not exist. From a directory
        // /tmp/x, the three steps up pass the root, where the extra one is dropped, giving
        // /no/such/knob.png.
        const std::string behind = (dir.path() / "../../../no/such/knob.png").lexically_normal().string();
        const std::vector<PictureProblem> problems = AttachDesignPictures(design->controls);
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].reason, "Can't load image from file '" + behind + "': file does not exist.");
        EXPECT_EQ(problems[1].reason, "Can't load image from file '/no/such/handle.png': file does not exist.");
        EXPECT_EQ(design->controls[0].GetImagePath("a"), behind);
        EXPECT_EQ(design->controls[0].GetImagePath("b"), "/no/such/handle.png") << "the names stay";
        return;
    }
    FAIL() << "no such row";
}

TEST(DesignPictures, ABackgroundThatIsGoneIsToldAndOneThatIsThereIsItsBitmap) {
    TempDir dir;
    std::vector<PictureProblem> problems;
    const std::string back = SavePng(SolidImage(20, 10, {0, 0, 255}), dir.File("back.png"));
    const auto picture = LoadDesignPicture(back, problems);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Bitmap().GetSize(), wxSize(20, 10));
    EXPECT_TRUE(problems.empty());
    // The same list goes into both calls: it is empty after the picture that loads and holds one
    // entry after this one, so a failure is appended and a success adds nothing.
    EXPECT_EQ(LoadDesignPicture(dir.File("gone.png"), problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].reason, "Can't load image from file '" + dir.File("gone.png") + "': file does not exist.");
}

}  // namespace
}  // namespace kw::test
