// The tooltip of the row under the pointer follows the row's value as soon
// as it changes, without waiting for the pointer to move again.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "support/EventDriving.h"

namespace kw::test {
namespace {

class RowTipTest : public PanelTest {
protected:
    // The pointer comes to rest over a row, as GTK reports a motion.
    void PointAt(int row) {
        wxWindow* cells = grid->GetGridWindow();
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetEventObject(cells);
        motion.SetPosition(wxPoint(40, grid->GetRowSize(0) * row + grid->GetRowSize(0) / 2));
        cells->ProcessWindowEvent(motion);
    }
    std::string Tip() const { return grid->GetGridWindow()->GetToolTipText().utf8_string(); }
};

TEST_F(RowTipTest, TheTipOfTheRowUnderThePointerTellsTheNewValueAtOnce) {
    ControlRecord& r = Record("CAnimKnob", {"name", "size_height", "num_subpixmaps", "height_of_one_image"});
    r.SetProperty("name", "knob");
    r.SetProperty("size_height", "300");
    panel->ShowControl(&r);

    PointAt(0);
    ASSERT_EQ(Tip(), "name = knob");
    TypeIntoCell(grid, 0, 1, "a_much_longer_knob_name_than_the_column_shows");
    EXPECT_EQ(Tip(), "name = a_much_longer_knob_name_than_the_column_shows");

    // A value the panel works out from another one's edit.
    PointAt(3);
    ASSERT_EQ(Tip(), "height_of_one_image = ");
    TypeIntoCell(grid, 2, 1, "3");
    EXPECT_EQ(Tip(), "height_of_one_image = 100");

    // A value changed in the design (a drag, a Generate) and shown again.
    r.SetProperty("height_of_one_image", "50");
    panel->RefreshValues();
    EXPECT_EQ(Tip(), "height_of_one_image = 50");

    // Another control under the same pointer, then none.
    ControlRecord& other = Record("CShort", {"name", "tag", "pos_x", "pos_y"});
    other.SetProperty("pos_y", "12");
    panel->ShowControl(&other);
    EXPECT_EQ(Tip(), "pos_y = 12");
    panel->ClearPanel();
    EXPECT_EQ(Tip(), "");
}

}  // namespace
}  // namespace kw::test
