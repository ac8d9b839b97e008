/*
 * Sends the Insert > Control menu command, answers the dialogs it opens, and checks the resulting
 * record, the property panel and the canvas pixels. The type dialog comes first; on OK, a type
 * with an image leads on to a file dialog, and the placed record then takes its size from the
 * picture. The answers inside wxTEST_DIALOG are used up in order, so each list also states which
 * boxes appear and that no further one does. DefaultControls.xml is read when the frame starts, to
 * build the catalogue, and again during an insert. Tests that rewrite it therefore call
 * StartFrame() when the catalogue should follow the change, and leave it out when the two should
 * differ.
 */
#include <string>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include "AppTestSupport.h"
#include "ui/FailureBox.h"

namespace kw::test {
namespace {

using InsertControlTest = FrameTest;

// These numbers are used both as the selection in the type dialog and as an index into
// Canvas().catalogue, so they must keep the order of the entries in the fixture configuration.
constexpr int kAnimKnob = 0;   // an image strip of NumStacked 3
constexpr int kTextLabel = 1;  // no GUI image
constexpr int kOnOff = 2;      // a GUI image without NumStacked

// Pure, distinct colours let a single pixel tell which band of a strip was drawn.
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// Needs at least one placed control, since the index is Count() - 1. New controls go to the end of
// the list, so this is the one inserted last.
ControlRecord& Last(DesignCanvas& canvas) {
    return canvas.placed_controls[canvas.placed_controls.Count() - 1];
}

// The checks run inside the answer, while the dialog is open, because its widgets can be inspected
// only then.
TEST_F(InsertControlTest, TheDialogListsTheCatalogueWithOkAndCancel) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                  ModalAnswer<InsertControlDialog>([this](InsertControlDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Insert CControl");
                      EXPECT_EQ(dialog->GetSize(), wxSize(300, 100));
                      EXPECT_EQ(dialog->GetParent(), &Canvas());
                      EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
                      auto* chooser = dialog->type_chooser;
                      EXPECT_EQ(chooser->GetId(), 6000);
                      EXPECT_EQ(chooser->GetPosition(), wxPoint(10, 10));
                      EXPECT_EQ(chooser->GetSize().x, 180);
                      EXPECT_TRUE(chooser->HasFlag(wxCB_READONLY));
                      EXPECT_EQ(chooser->GetCount(), 3u);
                      EXPECT_EQ(chooser->GetString(0), "CAnimKnob");
                      EXPECT_EQ(chooser->GetString(1), "CTextLabel");
                      EXPECT_EQ(chooser->GetString(2), "COnOffButton");
                      EXPECT_EQ(chooser->GetSelection(), 0);
                      EXPECT_EQ(dialog->ok_button->GetId(), wxID_OK);
                      EXPECT_EQ(dialog->ok_button->GetLabel(), "OK");
                      EXPECT_EQ(dialog->ok_button->GetPosition(), wxPoint(10, 40));
                      EXPECT_EQ(dialog->cancel_button->GetId(), wxID_CANCEL);
                      EXPECT_EQ(dialog->cancel_button->GetLabel(), "Cancel");
                      EXPECT_EQ(dialog->cancel_button->GetPosition(), wxPoint(210, 40));
                      // The first entry is already selected when the dialog opens, and
                      // selected_type points into the canvas's own catalogue rather than at a
                      // copy.
                      EXPECT_EQ(dialog->selected_type, &Canvas().catalogue[0]);
                      // Centred on the canvas.
                      const wxPoint centre = dialog->GetScreenRect().GetPosition() +
                                             dialog->GetSize() / 2;
                      const wxRect canvas = Canvas().GetScreenRect();
                      const wxPoint canvas_centre = canvas.GetPosition() + canvas.GetSize() / 2;
                      // Halving odd sizes drops half a pixel on either side, so an exact match
                      // would be too strict.
                      EXPECT_NEAR(centre.x, canvas_centre.x, 2);
                      EXPECT_NEAR(centre.y, canvas_centre.y, 2);
                      // Closing with Cancel lets the last check also show that merely opening the
                      // dialog places nothing.
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(Canvas().placed_controls.Empty());
}

// Only the type dialog is expected here: a file dialog for a type without an image would fail the
// test.
TEST_F(InsertControlTest, ATypeWithoutImageBecomesA20By20BoxAtTheOrigin) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    const ControlRecord& label = Last(Canvas());
    EXPECT_EQ(label.class_name, "CTextLabel");
    // The placed control must be a record of its own; if it were the catalogue entry, editing it
    // would change what later inserts start from.
    EXPECT_NE(&label, &Canvas().catalogue[kTextLabel]);
    EXPECT_EQ(label.size_width, 20);
    EXPECT_EQ(label.size_height, 20);
    EXPECT_EQ(label.GetProperty("size_width"), "20");
    EXPECT_EQ(label.GetProperty("size_height"), "20");
    EXPECT_EQ(label.pos_x, 0);
    EXPECT_EQ(label.pos_y, 0);
    // Size and position differ after an insert: the size is in both the numeric fields and the
    // property texts, while pos_x is 0 as a number and its text is still empty.
    EXPECT_EQ(label.GetProperty("pos_x"), "");
    EXPECT_EQ(label.GetProperty("name"), "");
    // The new control is the one the panel shows, ready for its name.
    EXPECT_EQ(Panel().GetShownRecord(), &label);
    EXPECT_EQ(Panel().title_label->GetLabel(), "CTextLabel Properties :");
}

// With no index given, the expectation leaves the chooser alone, so OK takes the preselected
// entry. That entry has an image, hence the second answer.
TEST_F(InsertControlTest, OkWithoutTouchingTheListInsertsTheFirstType) {
    const std::string path = WriteBandedImage(dir, "knob.png", 20, 10, {kRed});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(),
                  ImageFileAnswer(path, &Canvas()));
    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    EXPECT_EQ(Last(Canvas()).class_name, "CAnimKnob");
}

// Index -1 leaves the selection untouched. No file dialog may follow in either round, as Cancel
// ends the insert before a picture is asked for.
TEST_F(InsertControlTest, CancellingTheTypeDialogInsertsNothing) {
    // Untouched, and after choosing a type.
    for (int index : {-1, kTextLabel})
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                      wxExpectModal<InsertControlDialog>(index, wxID_CANCEL));
    EXPECT_TRUE(Canvas().placed_controls.Empty());
}

TEST_F(InsertControlTest, CancellingTheImageDialogInsertsNothing) {
    // A control already placed stays as it is, and the panel is not touched:
    // it still shows that control, just inserted.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    const ControlRecord* shown = &Last(Canvas());
    ASSERT_EQ(Panel().GetShownRecord(), shown);
    const wxImage before = CanvasPixels();
    // The empty path stands for a cancelled file dialog. The type has already been accepted by
    // then, so this checks that nothing was added ahead of the picture.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer("", &Canvas()));
    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    EXPECT_EQ(Last(Canvas()).class_name, Canvas().catalogue[kTextLabel].class_name);
    EXPECT_EQ(Panel().GetShownRecord(), shown);
    const wxImage after = CanvasPixels();
    // GetData() is raw RGB, three bytes per pixel, in which zero bytes are ordinary values, so the
    // length is passed explicitly. A canvas of another size would also make the strings differ.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.GetData()), after.GetWidth() * after.GetHeight() * 3),
              std::string(reinterpret_cast<const char*>(before.GetData()), before.GetWidth() * before.GetHeight() * 3));
}

// One picture to insert and the height the control should get from it. The file is band_height *
// bands rows high; a type with NumStacked takes that total divided by the frame count, and a type
// without it takes the whole.
struct ImageCase {
    // Also the source of the test's name, so the letters and digits of each case must differ from
    // those of the others.
    const char* what;
    int type;
    const char* file;
    wxBitmapType format;
    int width;
    int band_height;
    // At most 4, the number of colours the test has to paint with.
    int bands;
    int expected_height;
};

// FrameTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class InsertImageTest : public FrameTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(InsertImageTest, TheImageGoesToTheFirstSlotAndSizesTheControl) {
    const ImageCase& c = GetParam();
    const std::vector<wxColour> colours = {kRed, kGreen, kBlue, kRed};
    const std::string path =
        WriteBandedImage(dir, c.file, c.width, c.band_height,
                         std::vector<wxColour>(colours.begin(), colours.begin() + c.bands),
                         c.format);
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(c.type),
                  ImageFileAnswer(path, &Canvas()));

    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    const ControlRecord& control = Last(Canvas());
    const std::string slot = *control.GetImageName(0);
    EXPECT_EQ(control.GetImagePath(slot), path);
    ASSERT_NE(control.FirstSlotBitmap(), nullptr);
    // The slot keeps the whole strip; only the control's size is cut down to one frame.
    EXPECT_EQ(control.FirstSlotBitmap()->GetHeight(), c.band_height * c.bands);
    EXPECT_EQ(control.GetImageBitmapName(slot), "");
    EXPECT_EQ(control.size_width, c.width);
    EXPECT_EQ(control.size_height, c.expected_height);
    EXPECT_EQ(control.GetProperty("size_width"), std::to_string(c.width));
    EXPECT_EQ(control.GetProperty("size_height"), std::to_string(c.expected_height));
    EXPECT_EQ(control.pos_x, 0);
    EXPECT_EQ(control.pos_y, 0);
    // The catalogue entry itself stays without picture.
    EXPECT_EQ(Canvas().catalogue[static_cast<std::size_t>(c.type)].FirstSlotBitmap(), nullptr);

    // The canvas shows the first frame only: the top rows down to the size.
    if (c.format == wxBITMAP_TYPE_JPEG) return;  // lossy colours
    const wxImage shown = CanvasPixels();
    EXPECT_EQ(PixelAt(shown, c.width / 2, 0), colours[0]);
    // Finds the band that the last visible row falls in. For 4 bands of 25 rows and a height of
    // 33, (33 - 1) / 25 = 1, so that row is green; for one frame of 100 rows, 99 / 100 = 0, so it
    // is red.
    EXPECT_EQ(PixelAt(shown, c.width / 2, c.expected_height - 1),
              colours[static_cast<std::size_t>((c.expected_height - 1) / c.band_height)]);
    // The control sits at the origin, so the row at expected_height is the first one outside it.
    // Any band colour there would mean that more than one frame was drawn.
    const wxColour below = PixelAt(shown, c.width / 2, c.expected_height);
    for (const wxColour& band : colours) EXPECT_NE(below, band);
}

// The bands need not match the frames: 4 bands of 25 rows make 100, and 100 / 3 gives 33 with the
// remainder dropped. The type without NumStacked keeps all 2 * 35 = 70 rows.
INSTANTIATE_TEST_SUITE_P(
    Images, InsertImageTest,
    testing::Values(
        ImageCase{"strip 60x300 in 3", kAnimKnob, "strip.png", wxBITMAP_TYPE_PNG, 60, 100, 3, 100},
        ImageCase{"100 high in 3", kAnimKnob, "odd.png", wxBITMAP_TYPE_PNG, 30, 25, 4, 33},
        ImageCase{"no NumStacked", kOnOff, "switch.png", wxBITMAP_TYPE_PNG, 40, 35, 2, 70},
        ImageCase{"JPEG through the PNG filter", kAnimKnob, "photo.jpg", wxBITMAP_TYPE_JPEG, 32,
                  16, 3, 16},
        ImageCase{"BMP as the dialog offers it", kAnimKnob, "strip.bmp", wxBITMAP_TYPE_BMP, 30, 20, 3, 20}),
    [](const testing::TestParamInfo<ImageCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "strip 60x300
        // in 3" becomes "strip60x300in3". The cast matters because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(InsertControlTest, AFileThatDoesNotDecodeInsertsNothingAsACancelledPickDoes) {
    // A control already placed and shown stays as it is.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    // Kept only to compare addresses later: the panel must still show this same record after the
    // failed insert.
    ControlRecord* shown = Panel().GetShownRecord();
    ASSERT_NE(shown, nullptr);
    const wxImage before = CanvasPixels();

    const std::string path = dir.Write("broken.png", "not a picture at all");
    {
        // Silences logging until the closing brace, so errors from the later insert with the good
        // picture are not hidden.
        wxLogNull quiet;  // wx logs its own decoding error
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                      wxExpectModal<InsertControlDialog>(kAnimKnob), ImageFileAnswer(path, &Canvas()));
    }
    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    EXPECT_EQ(Last(Canvas()).class_name, "CTextLabel");
    EXPECT_EQ(Panel().GetShownRecord(), shown);
    const wxImage after = CanvasPixels();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.GetData()), after.GetWidth() * after.GetHeight() * 3),
              std::string(reinterpret_cast<const char*>(before.GetData()), before.GetWidth() * before.GetHeight() * 3));

    // The next pick with a good picture inserts as usual.
    const std::string good = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer(good, &Canvas()));
    ASSERT_EQ(Canvas().placed_controls.Count(), 2u);
    EXPECT_EQ(Last(Canvas()).size_width, 20);
}

TEST_F(InsertControlTest, TheSlotNameIsReadFromTheFileAsItIsAtInsertTime) {
    const std::string path = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    // The type's first image is renamed after start-up: no slot has the new
    // name, yet the control still takes the picture's size.
    std::string changed = kFixtureConfig;
    // The 17 characters replaced are exactly "<images><handle/>", so the rest of the entry stays
    // valid. StartFrame() is deliberately not called: the loaded catalogue still says "handle"
    // while the file now says "renamed".
    changed.replace(changed.find("<images><handle/>"), 17, "<images><renamed/>");
    dir.Write("DefaultControls.xml", changed);
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer(path, &Canvas()));
    const ControlRecord& knob = Last(Canvas());
    EXPECT_EQ(knob.GetImagePath("handle"), "");
    EXPECT_EQ(knob.FirstSlotBitmap(), nullptr);
    EXPECT_EQ(knob.size_width, 20);
    EXPECT_EQ(knob.size_height, 10);
}

// The box is the third answer, so the missing file is reported only after the picture has been
// picked. The control is still placed, with an empty slot.
TEST_F(InsertControlTest, AConfigurationGoneAtInsertTimeIsReportedAndTheImageGoesNowhere) {
    const std::string path = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    std::filesystem::remove(dir.File("DefaultControls.xml"));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer(path, &Canvas()),
                  MessageBoxAnswer("Could not load config file 'DefaultControls.xml'. "
                                   "Error='Failed to open file'.\n",
                                   "Please!  Not the glass figurine!"));
    const ControlRecord& knob = Last(Canvas());
    EXPECT_EQ(knob.FirstSlotBitmap(), nullptr);
    EXPECT_EQ(knob.GetImagePath("handle"), "");
    EXPECT_EQ(knob.size_width, 20);
    // The strip is 30 rows high and 30 / 3 = 10. With the file gone, the frame count can only come
    // from what was loaded at start-up.
    EXPECT_EQ(knob.size_height, 10);
}

TEST_F(InsertControlTest, AnImageNameOver127CharactersIsCutAndStillFindsItsSlot) {
    // 141 characters in all, 14 more than the 127 that are kept.
    const std::string long_name = "i" + std::string(140, 'x');
    std::string config = kFixtureConfig;
    config.replace(config.find("<images><handle/>"), 17, "<images><" + long_name + "/>");
    dir.Write("DefaultControls.xml", config);
    // Reloads the catalogue so that its slot carries the long name too. The name read again at
    // insert time must then lead to the same shortened slot, or the picture would be lost as in
    // the renamed case.
    StartFrame();
    const std::string path = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer(path, &Canvas()));
    const ControlRecord& knob = Last(Canvas());
    EXPECT_EQ(knob.GetImageName(0)->size(), 127u);
    EXPECT_EQ(knob.GetImagePath(long_name.substr(0, 127)), path);
    EXPECT_NE(knob.FirstSlotBitmap(), nullptr);
}

// With nothing to choose, selected_type is null, and OK must cope with that: no control is placed
// and no file dialog opens.
TEST_F(InsertControlTest, WithAnEmptyCatalogueOkInsertsNothing) {
    dir.Write("DefaultControls.xml", "<root><available_CControls/></root>");
    StartFrame();
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                  ModalAnswer<InsertControlDialog>([](InsertControlDialog* dialog) {
                      EXPECT_EQ(dialog->type_chooser->GetCount(), 0u);
                      EXPECT_EQ(dialog->selected_type, nullptr);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(Canvas().placed_controls.Empty());
}

TEST_F(InsertControlTest, TwoInsertsStackAtTheOriginAndAPressPicksTheFirst) {
    for (int i = 0; i < 2; ++i)
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                      wxExpectModal<InsertControlDialog>(kTextLabel));
    ASSERT_EQ(Canvas().placed_controls.Count(), 2u);
    // Both boxes cover 20 x 20 pixels from the origin, so (5, 5) lies in each. The panel was
    // showing the second one, just inserted, so the check below passes only if the press really
    // switched to the first.
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    EXPECT_EQ(Panel().GetShownRecord(), &Canvas().placed_controls[0]);
}

}  // namespace
}  // namespace kw::test
