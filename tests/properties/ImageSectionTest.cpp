/*
 * Drives the panel's image chooser, path field and browse button by events, as a user would, and
 * checks what reaches the shown ControlRecord. A test builds a record, hands it to ShowControl,
 * perhaps picks another chooser entry, then browses or types, and compares the record, the field
 * and the grid with what it expects. Records and change counts live in PanelTest, while picture
 * files go into a temporary folder. The counts run from SetUp or the last ResetCounts, so where a
 * test resets them decides which steps they cover.
 */
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "PanelFixture.h"
#include "support/EventDriving.h"
#include "support/FileDialogs.h"
#include "support/ImageFiles.h"
#include "support/TestFiles.h"

namespace kw::test {
namespace {

class ImageSectionTest : public PanelTest {
protected:
    // The record has three image slots and starts at 20 by 20, a size that none of the browsing
    // tests expects afterwards, so a size left alone can be told from a size that was set. The
    // fixture holds records by unique_ptr, so a reference stays valid when a later call adds
    // another record.
    ControlRecord& Knob(int32_t stacked = 0, bool gui_image = true) {
        ControlRecord& r =
            Record("CAnimKnob", {"name", "size_width", "size_height"}, {"knob", "handle", "back"});
        r.HasGUIImage = gui_image;
        r.NumStacked = stacked;
        r.SetSize(20, 20);
        return r;
    }
    std::string Png(const std::string& name, int w, int h) {
        return SavePng(SolidImage(w, h, {200, 10, 10}), dir.File(name));
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const wxString& s : panel->image_chooser->GetStrings()) out.push_back(s.utf8_string());
        return out;
    }
    // The browse button's dialog as the panel must show it.
    ExpectFileDialog Answer(const std::string& path) const { return ExpectFileDialog(path, Look()); }
    // Title, filter, style and parent are all part of the expectation, both for a chosen file and
    // for a cancelled dialog. A change to the panel's dialog has to be made here too.
    FileDialogLook Look() const {
        return {"Choose an image file", "png files (*.png)|*.png|bmp files (*.bmp)|*.bmp",
                wxFD_OPEN, panel};
    }
    std::string Field() const { return panel->image_path_field->GetValue().utf8_string(); }

    TempDir dir;
};

TEST_F(ImageSectionTest, ChooserListsTheImagesAndTheFieldFollowsTheSelection) {
    ControlRecord& r = Knob();
    r.SetImagePath("knob", "/pics/knob.png");
    r.SetImagePath("back", "hBack");
    panel->ShowControl(&r);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"knob", "handle", "back"}));
    EXPECT_EQ(panel->image_chooser->GetSelection(), 0);
    EXPECT_EQ(Field(), "/pics/knob.png");

    Choose(panel->image_chooser, 1);
    EXPECT_EQ(Field(), "") << "no file chosen yet";
    Choose(panel->image_chooser, 2);
    EXPECT_EQ(Field(), "hBack");
    EXPECT_EQ(r.GetImagePath("handle"), "") << "selecting changes nothing in the record";
}

TEST_F(ImageSectionTest, ChooserListsOnlySlotsThatExistUpToNumImages) {
    struct Case {
        int32_t num_images;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {3, {"knob", "handle", "back"}},
        {5, {"knob", "handle", "back"}},
        {1, {"knob"}},
        {0, {}},
        {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num_images);
        ControlRecord& r = Knob();
        // The count is capped by the slots that exist: 5 still lists three names. Zero and -2 list
        // none, and the chooser then has no selection.
        r.NumImages = c.num_images;
        panel->ShowControl(&r);
        EXPECT_EQ(Entries(), c.listed);
        EXPECT_EQ(panel->image_chooser->GetSelection(), c.listed.empty() ? wxNOT_FOUND : 0);
    }
}

TEST_F(ImageSectionTest, WithoutAnImageToTakeIt_BrowseOffersNoDialogAndNothingIsStored) {
    // Must exist before the first click, because its count is read once for both halves of the
    // test: the empty panel and the control without images.
    DialogCounter dialogs;
    Click(panel->browse_button);  // nothing shown
    TypeAndEnter(panel->image_path_field, "hBack");

    ControlRecord& plain = Record("CTextLabel", {"name", "size_width"});
    // The flag is set although the record has no image slot, so the flag alone must not be enough
    // to open the dialog.
    plain.HasGUIImage = true;
    panel->ShowControl(&plain);
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    EXPECT_EQ(Field(), "");
    Click(panel->browse_button);
    TypeAndEnter(panel->image_path_field, "hBack");
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(plain.GetProperty("size_width"), "");
    ExpectReported(0);
}

TEST_F(ImageSectionTest, BrowsingTheGuiImageSizesTheControlFromThePicture) {
    struct Case {
        int32_t stacked;
        int w, h;
        const char* width;
        const char* height;
    };
    // The width is the picture's, and the height is divided by the stacked count in whole numbers:
    // 2400 / 60 = 40, 100 / 7 = 14, and 100 / -3 = -33, cut toward zero. A count of 0 must not be
    // divided by, and leaves the full 2400.
    const Case cases[] = {
        {60, 40, 2400, "40", "40"},
        {0, 40, 2400, "40", "2400"},
        {7, 10, 100, "10", "14"},
        {-3, 9, 100, "9", "-33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stacked);
        const std::string path = Png("strip" + std::to_string(c.stacked) + ".png", c.w, c.h);
        ControlRecord& r = Knob(c.stacked);
        panel->ShowControl(&r);
        // Showing the record comes before the reset, so the single report expected below belongs
        // to the browsing alone: path, picture and both sizes make one change, not several.
        ResetCounts();
        wxTEST_DIALOG(Click(panel->browse_button), Answer(path));

        EXPECT_EQ(Field(), path);
        EXPECT_EQ(r.GetImagePath("knob"), path);
        ASSERT_NE(r.images[0].bitmap, nullptr);
        EXPECT_EQ(r.images[0].bitmap->GetSize(), wxSize(c.w, c.h));
        // The size is kept twice, as property text and as numbers, and both have to agree after
        // browsing.
        EXPECT_EQ(r.GetProperty("size_width"), c.width);
        EXPECT_EQ(r.GetProperty("size_height"), c.height);
        EXPECT_EQ(r.size_width, c.w);
        EXPECT_EQ(r.size_height, std::stoi(c.height));
        EXPECT_EQ(Cell(1, 1) + "x" + Cell(2, 1), "20x20") << "grid keeps the old size until refreshed";
        ExpectReported(1);
        EXPECT_EQ(r.images[0].bitmap_name, "") << "bitmap names are the generator's";
    }
}

TEST_F(ImageSectionTest, BrowsingAnyOtherImageChangesOnlyThatSlot) {
    const std::string path = Png("handle.png", 7, 9);
    ControlRecord& knob = Knob(4);
    ControlRecord& plain = Knob(4, false);
    struct Case {
        ControlRecord* record;
        int entry;
        const char* slot;
    };
    // Each row lacks one condition for resizing: the first has the flag but picks the second slot,
    // the second picks the first slot but has no flag. Were the size taken anyway, the 7 by 9
    // picture stacked 4 times would give 7 by 2 instead of 20 by 20.
    const Case cases[] = {{&knob, 1, "handle"}, {&plain, 0, "knob"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        panel->ShowControl(c.record);
        Choose(panel->image_chooser, c.entry);
        ResetCounts();
        wxTEST_DIALOG(Click(panel->browse_button), Answer(path));
        EXPECT_EQ(Field(), path);
        EXPECT_EQ(c.record->GetImagePath(c.slot), path);
        const ImageSlot& slot = c.record->images[c.entry];
        ASSERT_NE(slot.bitmap, nullptr);
        EXPECT_EQ(slot.bitmap->GetWidth(), 7);
        EXPECT_EQ(c.record->GetProperty("size_width") + "x" + c.record->GetProperty("size_height"),
                  "20x20");
        EXPECT_EQ(c.record->size_height, 20);
        ExpectReported(1);  // the canvas finds nothing drawn changed
    }
}

TEST_F(ImageSectionTest, CancellingTheDialogChangesNothing) {
    ControlRecord& r = Knob(2);
    r.SetImagePath("knob", "/old.png");
    panel->ShowControl(&r);
    // ChangeValue sets the text without sending a text event, so field and record now differ. A
    // cancel that reloaded the field from the record would show /old.png and fail the next check.
    panel->image_path_field->ChangeValue("typed");
    wxTEST_DIALOG(Click(panel->browse_button),
                  ExpectFileDialog::Cancelled(Look()));
    EXPECT_EQ(Field(), "typed");
    EXPECT_EQ(r.GetImagePath("knob"), "/old.png");
    EXPECT_EQ(r.images[0].bitmap, nullptr);
    EXPECT_EQ(r.size_width, 20);
    ExpectReported(0);
}

TEST_F(ImageSectionTest, AFileThatIsNoImageIsReportedByTheLibraryAndSizesTheControlToNothing) {
    const std::string path = dir.Write("notes.png", "plain text, not a picture");
    ControlRecord& r = Knob(3);
    // With a picture already loaded, a failed load that kept it would be seen: 6 by 6 stacked 3
    // times would size the control 6 by 2, not 0 by 0.
    r.SetImageBitmap("knob", PictureOf(SolidImage(6, 6, {1, 1, 1})));
    panel->ShowControl(&r);
    LogCapture log;
    wxTEST_DIALOG(Click(panel->browse_button), Answer(path));
    EXPECT_FALSE(log.errors.empty()) << "the library says why";
    EXPECT_EQ(r.GetImagePath("knob"), path);
    EXPECT_EQ(r.images[0].bitmap, nullptr) << "neither a picture nor the one it had";
    EXPECT_EQ(r.GetProperty("size_width") + "x" + r.GetProperty("size_height"), "0x0");
    EXPECT_EQ(r.size_width + r.size_height, 0);
}

TEST_F(ImageSectionTest, TheWordHBackWithEnterPointsTheSelectedImageAtTheBackground) {
    ControlRecord& r = Knob(2);
    r.SetImageBitmap("handle", PictureOf(SolidImage(3, 3, {1, 1, 1})));
    r.SetImagePath("handle", "/handle.png");
    panel->ShowControl(&r);
    Choose(panel->image_chooser, 1);

    // The match is exact in case and spaces. A typed path is ignored as well, so in this field
    // Enter stores nothing but the one word.
    for (const char* ignored : {"HBACK", "hBack ", " hBack", "", "/other.png"}) {
        TypeAndEnter(panel->image_path_field, ignored);
        EXPECT_EQ(r.GetImagePath("handle"), "/handle.png") << ignored;
        EXPECT_EQ(r.GetImageBitmapName("handle"), "") << ignored;
    }
    TypeAndEnter(panel->image_path_field, "hBack");
    EXPECT_EQ(r.GetImagePath("handle"), "hBack");
    EXPECT_EQ(r.GetImageBitmapName("handle"), "hBack");
    ASSERT_NE(r.images[1].bitmap, nullptr);
    EXPECT_EQ(r.images[1].bitmap->GetWidth(), 3) << "the loaded picture stays";
    EXPECT_EQ(r.GetImagePath("knob") + r.GetImageBitmapName("knob"), "");
    EXPECT_EQ(r.GetImagePath("back") + r.GetImageBitmapName("back"), "");
    EXPECT_EQ(r.size_width, 20);
    // Nothing was reset in this test, so the count also shows that showing the record, choosing an
    // entry and the five ignored texts reported no change.
    ExpectReported(1);  // the canvas finds nothing drawn changed
}

}  // namespace
}  // namespace kw::test
