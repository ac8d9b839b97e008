// NumImages and NumStacked at 0, negative and beyond 32 bits, as the user
// meets them: inserting a control with a 30 x 100 picture, the panel's image
// list, and the canvas painting the result.
#include <gtest/gtest.h>

#include <wx/combobox.h>

#include "app/AppTestSupport.h"
#include "support/FileDialogs.h"

namespace kw::test {
namespace {

struct SettingsRow {
    const char* what;
    const char* num_images;
    const char* num_stacked;
    int32_t height;             // of the inserted control
    unsigned listed_images;     // in the panel's chooser
};

const SettingsRow kRows[] = {
    {"zero: the whole height, no image listed", "0", "0", 100, 0},
    {"negative: a negative height, no image listed", "-1", "-2", -50, 0},
    {"beyond 32 bits: the limits, the one slot listed", "99999999999", "99999999999", 0, 1},
    {"beyond 32 bits, negative", "-99999999999", "-99999999999", 0, 0},
};

class SettingsBadInput : public FrameTest {};

TEST_F(SettingsBadInput, InsertListAndPaintStayWithinTheSlotsAndTheNumbers) {
    std::string types;
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        types += "<C" + std::to_string(i) + "><properties><size_width/><size_height/></properties>"
                 "<images><handle/></images><settings><HasGUIImage>true</HasGUIImage><NumImages>" +
                 kRows[i].num_images + "</NumImages><NumStacked>" + kRows[i].num_stacked +
                 "</NumStacked></settings></C" + std::to_string(i) + ">";
    dir.Write("DefaultControls.xml", "<root><available_CControls>" + types + "</available_CControls></root>");
    StartFrame();
    const std::string picture = WriteBandedImage(dir, "strip.png", 30, 50, {*wxRED, *wxBLUE});

    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const SettingsRow& row = kRows[i];
        SCOPED_TRACE(row.what);
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                      wxExpectModal<InsertControlDialog>(static_cast<int>(i)), ExpectFileDialog(picture));
        ControlRecord& control = Canvas().placed_controls[i];
        EXPECT_EQ(control.size_width, 30);
        EXPECT_EQ(control.size_height, row.height);
        EXPECT_EQ(control.GetProperty("size_height"), std::to_string(row.height));

        Panel().ShowControl(&control);
        EXPECT_EQ(Panel().image_chooser->GetCount(), row.listed_images);
        Canvas().Refresh();
        Canvas().Update();  // paints every control inserted so far
        Settle();
    }
}

}  // namespace
}  // namespace kw::test
