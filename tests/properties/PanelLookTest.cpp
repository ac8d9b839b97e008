// What the panel shows at its fixed sizes: the browse button's label, the
// end of a long image path, the first rows of each control, and the whole
// of names and values too wide for their column.
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "PanelFixture.h"
#include "support/EventDriving.h"
#include "support/GtkDriving.h"
#include "support/ImageFiles.h"

namespace kw::test {
namespace {

using PanelLookTest = PanelTest;

// Label ink: far darker than a button's face, which themes keep light.
// How many pixels of two pictures of one size differ clearly.
int DifferentPixels(const wxImage& a, const wxImage& b) {
    int different = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const int d = std::abs(a.GetRed(x, y) - b.GetRed(x, y)) +
                          std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                          std::abs(a.GetBlue(x, y) - b.GetBlue(x, y));
            if (d > 96) ++different;
        }
    return different;
}

int DarkPixels(const wxImage& image, const wxRect& inside) {
    int dark = 0;
    for (int y = inside.y; y < inside.GetBottom(); ++y)
        for (int x = inside.x; x < inside.GetRight(); ++x)
            if (image.GetRed(x, y) < 150 && image.GetGreen(x, y) < 150 && image.GetBlue(x, y) < 150)
                ++dark;
    return dark;
}

TEST_F(PanelLookTest, TheBrowseButtonShowsItsDotsAtItsFixedSize) {
    wxButton* button = panel->browse_button;
    EXPECT_EQ(button->GetSize(), wxSize(20, 20));
    EXPECT_EQ(button->GetPosition(), wxPoint(176, 60));
    EXPECT_EQ(button->GetLabel(), "...");
    const wxImage shown = WidgetPixels(button);
    ASSERT_EQ(shown.GetSize(), wxSize(20, 20));
    // The dots sit in the lower half of the label line, well inside the border.
    EXPECT_GE(DarkPixels(shown, wxRect(3, 3, 14, 14)), 3) << "the label is drawn";
}

TEST_F(PanelLookTest, ThePathFieldShowsTheEndOfAPathAndTheWholePathAsTip) {
    const std::string folder = "/home/somebody/projects/synth/skins/" + std::string(40, 'x');
    ControlRecord& knob = Record("CKnob", {"name"}, {"background", "handle"});
    knob.NumImages = 2;
    knob.SetImagePath("background", folder + "/knob_body.png");
    knob.SetImagePath("handle", folder + "/zz_handle.png");
    ControlRecord& other = Record("CKnob", {"name"}, {"background"});
    other.NumImages = 1;
    other.SetImagePath("background", "/elsewhere/" + std::string(80, 'y') + "/" + std::string(40, 'x') +
                                         "/knob_body.png");

    const auto field_after = [this](ControlRecord& record, int entry) {
        panel->ShowControl(&record);
        if (entry > 0) Choose(panel->image_chooser, entry);
        wxYield();
        EXPECT_EQ(panel->image_path_field->GetToolTipText(), panel->image_path_field->GetValue());
        return WidgetPixels(panel->image_path_field);
    };
    const wxImage body = field_after(knob, 0);
    const wxImage handle = field_after(knob, 1);
    const wxImage body_elsewhere = field_after(other, 0);
    EXPECT_NE(panel->image_path_field->GetToolTipText(), "");
    // Only the file names differ in the first two, only the folders in the
    // first and the last: the field shows the end.
    ASSERT_EQ(body.GetSize(), handle.GetSize());
    ASSERT_EQ(body.GetSize(), body_elsewhere.GetSize());
    const int names_differ = DifferentPixels(body, handle);
    const int folders_differ = DifferentPixels(body, body_elsewhere);
    EXPECT_GT(names_differ, 40) << "the file name is in view";
    EXPECT_LT(folders_differ, names_differ / 8) << "the start of the path is out of view";

    panel->ClearPanel();
    EXPECT_EQ(panel->image_path_field->GetToolTipText(), "");
}

TEST_F(PanelLookTest, EachControlIsShownFromItsFirstRow) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("property_" + std::to_string(i));
    ControlRecord& longer = Record("CLong", names);
    ControlRecord& shorter = Record("CShort", {"name", "tag"});
    for (ControlRecord* next : {&longer, &shorter}) {
        panel->ShowControl(&longer);
        grid->Scroll(0, 1000);
        wxYield();
        ASSERT_GT(grid->GetViewStart().y, 0) << "the long record scrolls";
        panel->ShowControl(next);
        wxYield();
        EXPECT_EQ(grid->GetViewStart(), wxPoint(0, 0)) << next->class_name;
        EXPECT_TRUE(grid->IsVisible(0, 0, true));
    }
}

TEST_F(PanelLookTest, TheRowUnderThePointerTellsItsWholeNameAndValue) {
    ControlRecord& r = Record("CAnimKnob", {"name", "num_subpixmaps", "height_of_one_image"});
    r.SetProperty("name", "a_very_long_knob_variable_name_indeed");
    r.SetProperty("num_subpixmaps", "61");
    panel->ShowControl(&r);
    wxWindow* cells = grid->GetGridWindow();
    const auto tip_at_row = [&](int row) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(cells);
        motion.SetPosition(wxPoint(40, grid->GetRowSize(0) * row + grid->GetRowSize(0) / 2));
        cells->ProcessWindowEvent(motion);
        return cells->GetToolTipText().utf8_string();
    };
    EXPECT_EQ(tip_at_row(1), "num_subpixmaps = 61");
    EXPECT_EQ(tip_at_row(0), "name = a_very_long_knob_variable_name_indeed");
    EXPECT_EQ(tip_at_row(2), "height_of_one_image = ");
    EXPECT_EQ(tip_at_row(5), "") << "an empty row tells nothing";
    EXPECT_EQ(grid->GetColSize(0), 80);
    EXPECT_EQ(grid->GetColSize(1), 116);
}

}  // namespace
}  // namespace kw::test
