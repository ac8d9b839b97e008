/*
 * Types into the value column of a property grid and checks what each edit does to the
 * ControlRecord on show. A test builds a record, sets its starting properties, shows it in the
 * panel and then edits a cell. It compares the property text, the numeric fields and the grid
 * cells, which must agree after the edit. A frame count or a frame height also rewrites the size
 * properties, while other names keep the typed text. Edits that match no property must change and
 * report nothing.
 */
#include "PanelFixture.h"
#include "support/EventDriving.h"

namespace kw::test {
namespace {

class CellEditTest : public PanelTest {
protected:
    // Holds both heights and the frame count together, because one frame count edit rewrites both
    // heights and the tests look up a row for each.
    ControlRecord& Strip() {
        return Record("CMovieBitmap", {"name", "size_width", "size_height", "num_subpixmaps",
                                       "height_of_one_image", "pos_x"});
    }
    void Type(ControlRecord& r, const std::string& name, const std::string& text) {
        TypeIntoCell(grid, RowOf(r, name), 1, wxString::FromUTF8(text));
    }
};

TEST_F(CellEditTest, FrameCountDividesTheCurrentHeight) {
    struct Case {
        const char* height;
        const char* frames;
        int32_t stacked;
        const char* divided;
    };
    // Numbers are read from the leading part of the text: "12px" over " +5" is 12 / 5 = 2, and an
    // empty height counts as 0. The quotient is cut toward zero, so -7 / 2 gives -3. A count of 0,
    // typed or read from "abc", leaves the height at 200 instead of dividing. A height too large
    // for 32 bits is clamped to 2147483647 before the division.
    const Case cases[] = {
        {"200", "4", 4, "50"},
        {"100", "3", 3, "33"},
        {"-7", "2", 2, "-3"},
        {"200", "0", 0, "200"},
        {"200", "abc", 0, "200"},
        {"12px", " +5", 5, "2"},
        {"", "4", 4, "0"},
        // The most negative height over -1 has no 32-bit quotient: it
        // saturates at the largest height.
        {"-2147483648", "-1", -1, "2147483647"},
        {"99999999999", "1", 1, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.frames);
        ControlRecord& r = Strip();
        r.SetProperty("size_height", c.height);
        panel->ShowControl(&r);
        // Cleared after the record is shown, so that the single report expected below belongs to
        // the typed edit alone.
        ResetCounts();
        Type(r, "num_subpixmaps", c.frames);
        EXPECT_EQ(r.NumStacked, c.stacked);
        EXPECT_EQ(r.GetProperty("num_subpixmaps"), c.frames) << "kept as typed";
        EXPECT_EQ(r.GetProperty("height_of_one_image"), c.divided);
        EXPECT_EQ(r.GetProperty("size_height"), c.divided);
        EXPECT_EQ(r.size_height, std::stoll(c.divided));
        EXPECT_EQ(Cell(RowOf(r, "size_height"), 1), c.divided) << "value column rewritten";
        EXPECT_EQ(Cell(RowOf(r, "height_of_one_image"), 1), c.divided);
        ExpectReported(1);
    }
}

TEST_F(CellEditTest, ASecondFrameCountDividesTheDividedHeightAgain) {
    ControlRecord& r = Strip();
    r.SetProperty("size_height", "200");
    panel->ShowControl(&r);
    Type(r, "num_subpixmaps", "4");
    // The first edit stored 200 / 4 = 50 as the height, so this one gives 50 / 2 = 25, not 200 / 2
    // = 100.
    Type(r, "num_subpixmaps", "2");
    EXPECT_EQ(r.NumStacked, 2);
    EXPECT_EQ(r.GetProperty("height_of_one_image"), "25");
    EXPECT_EQ(r.GetProperty("size_height"), "25");
}

TEST_F(CellEditTest, FrameHeightSetsTheSizeFromTheWidthField) {
    ControlRecord& r = Strip();
    r.SetProperty("size_width", "12px");
    panel->ShowControl(&r);
    Type(r, "height_of_one_image", "40");
    EXPECT_EQ(r.size_height, 40);
    EXPECT_EQ(r.size_width, 12);
    EXPECT_EQ(r.GetProperty("size_height"), "40");
    EXPECT_EQ(r.GetProperty("size_width"), "12") << "rewritten from the field";
    EXPECT_EQ(r.GetProperty("height_of_one_image"), "40");
    EXPECT_EQ(Cell(RowOf(r, "size_width"), 1), "12");
    EXPECT_EQ(Cell(RowOf(r, "size_height"), 1), "40");
    ExpectReported(1);
}

TEST_F(CellEditTest, OtherNamesStoreTheTextAsTypedAndTheGridKeepsIt) {
    struct Case {
        const char* name;
        const char* text;
        // Null where the property has no numeric field to compare, as for the name.
        int32_t ControlRecord::*field;
        int32_t number;
    };
    const Case cases[] = {
        {"size_width", "120", &ControlRecord::size_width, 120},
        {"pos_x", "12abc", &ControlRecord::pos_x, 12},
        {"pos_x", "abc", &ControlRecord::pos_x, 0},
        {"name", "gain knob", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.text);
        ControlRecord& r = Strip();
        // A value no case expects, so that the 0 for "abc" must come from the edit and not from a
        // field left untouched.
        r.pos_x = 99;
        panel->ShowControl(&r);
        ResetCounts();
        Type(r, c.name, c.text);
        EXPECT_EQ(r.GetProperty(c.name), c.text);
        if (c.field) {
            EXPECT_EQ(r.*c.field, c.number);
        }
        EXPECT_EQ(Cell(RowOf(r, c.name), 1), c.text);
        EXPECT_EQ(r.NumStacked, 0);
        ExpectReported(1);
        EXPECT_EQ(values_before.at(RowOf(r, c.name)), "") << "announced before the value changed";
    }
}

TEST_F(CellEditTest, TheCellChangeEventAloneStoresTheCellText) {
    ControlRecord& r = Strip();
    panel->ShowControl(&r);
    // No typing comes first here: the change event by itself has to store the text.
    ChangeCell(grid, RowOf(r, "name"), 1, "from the event");
    EXPECT_EQ(r.GetProperty("name"), "from the event");
    ExpectReported(1);
}

TEST_F(CellEditTest, EditsWithoutANamedRowOrWithoutARecordAreIgnored) {
    // Nothing shown: the typed text stays in the grid, nothing is repainted.
    TypeIntoCell(grid, 0, 1, "nobody's");
    ChangeCell(grid, 3, 1, "again");
    EXPECT_EQ(Cell(0, 1), "nobody's");
    ExpectReported(0);

    ControlRecord& r = Record("CKnob", {"name", "size_height"});
    r.SetProperty("size_height", "30");
    panel->ShowControl(&r);
    // The record has only two properties, so row 5 names none of them; the text stays in the cell
    // and the record keeps its values.
    TypeIntoCell(grid, 5, 1, "below the last property");
    EXPECT_EQ(Cell(5, 1), "below the last property");
    EXPECT_EQ(r.GetProperty("name"), "");
    EXPECT_EQ(r.GetProperty("size_height"), "30");
    ExpectReported(0);

    // An event naming a row the grid does not have reads no cell.
    wxGridEvent outside(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 17, 1);
    // Handled before the call returns, so the count can be checked at once.
    grid->ProcessWindowEvent(outside);
    ExpectReported(0);
}

}  // namespace
}  // namespace kw::test
