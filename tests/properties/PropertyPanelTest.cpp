/*
 * Checks the panel's windows and how a record's properties get into its grid and out again.
 * ShowControl fills the title, the image section and one row per property; RefreshValues rewrites
 * just the values of the record already shown; ClearPanel goes back to the state without a record.
 * The grid has seventeen rows at least, grows for longer records and shrinks back afterwards. The
 * panel refers to the shown record without owning it, so when it switches decides which record
 * receives an edit still open.
 */
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelFixture.h"
#include "support/EventDriving.h"

namespace kw::test {
namespace {

// Creation order matters beyond looks: wxWidgets moves the keyboard focus between siblings in that
// order by default.
TEST_F(PanelTest, ChildWindowsAreCreatedInOrderWithTheirIdsPlacesAndSizes) {
    struct Expected {
        wxWindow* window;
        int id;  // wxID_ANY: any id the library hands out
        wxPoint position;
        wxSize size;  // wxDefaultSize: fitted to the content
    };
    const Expected children[] = {
        {panel->title_label, wxID_ANY, {4, 4}, wxDefaultSize},
        {panel->image_label, wxID_ANY, {4, 20}, wxDefaultSize},
        {panel->image_chooser, 0, {2, 36}, {166, 20}},
        {panel->image_path_field, 2, {2, 60}, {166, 20}},
        {panel->browse_button, 1, {176, 60}, {20, 20}},
        {panel->property_grid, wxID_ANY, {2, 82}, {196, 360}},
    };
    const wxWindowList& created = panel->GetChildren();
    // Stops the test on a mismatch, since the loop below would otherwise step the iterator past
    // the end of the list.
    ASSERT_EQ(created.size(), std::size(children));
    auto it = created.begin();
    for (const Expected& e : children) {
        SCOPED_TRACE(e.window->GetClassInfo()->GetClassName());
        EXPECT_EQ(*it++, e.window) << "creation order";
        if (e.id != wxID_ANY) {
            EXPECT_EQ(e.window->GetId(), e.id);
        } else {
            // Automatic ids are negative in wxWidgets, so they cannot clash with the fixed ids 0,
            // 1 and 2 of the image controls.
            EXPECT_LT(e.window->GetId(), 0) << "an id of the library's own";
        }
        EXPECT_EQ(e.window->GetPosition(), e.position);
        // The labels' size follows the font and theme, so only their position is compared.
        if (e.size != wxDefaultSize) {
            EXPECT_EQ(e.window->GetSize(), e.size);
        }
    }
    EXPECT_EQ(panel->browse_button->GetLabel(), "...");
    EXPECT_EQ(panel->image_label->GetLabel(), "Image :");
}

TEST_F(PanelTest, StylesAndFontsOfTheChildren) {
    EXPECT_TRUE(panel->image_chooser->HasFlag(wxCB_READONLY));
    // A sorted list would reorder the entries, and an entry's number would no longer be the index
    // of its image slot.
    EXPECT_FALSE(panel->image_chooser->HasFlag(wxCB_SORT));
    EXPECT_FALSE(panel->image_path_field->HasFlag(wxTE_MULTILINE));
    EXPECT_FALSE(panel->image_path_field->HasFlag(wxTE_READONLY));
    EXPECT_TRUE(panel->image_path_field->HasFlag(wxTE_PROCESS_ENTER)) << "GTK sends Enter only then";
    // Without this style, keys such as Tab and Enter could be taken for navigation between the
    // panel's children before the grid sees them.
    EXPECT_TRUE(grid->HasFlag(wxWANTS_CHARS));

    const wxFont title = panel->title_label->GetFont();
    EXPECT_EQ(title.GetPointSize(), 8);
    EXPECT_EQ(title.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(title.GetUnderlined());
    EXPECT_NE(panel->image_label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(PanelTest, GridStartsWithSeventeenEmptyRowsAndAReadOnlyNameColumn) {
    EXPECT_EQ(grid->GetNumberRows(), 17);
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectCells);
    // The two columns add up to 80 + 116 = 196, the width given to the grid.
    EXPECT_EQ(grid->GetColSize(0), 80);
    EXPECT_EQ(grid->GetColSize(1), 116);
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetColLabelSize(), 20);
    EXPECT_EQ(grid->GetColLabelValue(0), "Property");
    EXPECT_EQ(grid->GetColLabelValue(1), "Value");
    for (int row = 0; row < 17; ++row) {
        // Names are fixed by the record, so only the value column accepts typing, in blank rows
        // too.
        EXPECT_TRUE(grid->IsReadOnly(row, 0)) << row;
        EXPECT_FALSE(grid->IsReadOnly(row, 1)) << row;
        EXPECT_EQ(Cell(row, 0) + Cell(row, 1), "") << row;
    }
    // GetCellEditor hands out a counted reference; without the DecRef below the editor would leak.
    wxGridCellEditor* editor = grid->GetCellEditor(0, 1);
    EXPECT_NE(dynamic_cast<wxGridCellTextEditor*>(editor), nullptr);
    editor->DecRef();
    EXPECT_EQ(panel->title_label->GetLabel(), "CControl Properties :");
    EXPECT_EQ(panel->GetShownRecord(), nullptr);
}

TEST_F(PanelTest, ShowControlFillsTitleAndOneRowPerProperty) {
    ControlRecord& knob = Record("CAnimKnob", {"name", "pos_x", "transparent"});
    knob.SetProperty("name", "gain");
    knob.SetProperty("pos_x", "12");
    panel->ShowControl(&knob);

    EXPECT_EQ(panel->GetShownRecord(), &knob);
    EXPECT_EQ(panel->title_label->GetLabel(), "CAnimKnob Properties :");
    // The last property was never given a value: it still gets its row, with an empty value cell.
    const char* expected[][2] = {{"name", "gain"}, {"pos_x", "12"}, {"transparent", ""}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, 0), expected[row][0]);
        EXPECT_EQ(Cell(row, 1), expected[row][1]);
    }
    for (int row = 3; row < 17; ++row) EXPECT_EQ(Cell(row, 0) + Cell(row, 1), "") << row;
    // Filling the grid must not lift the protection of the name column, in used or blank rows.
    for (int row = 0; row < 17; ++row) EXPECT_TRUE(grid->IsReadOnly(row, 0)) << row;
}

TEST_F(PanelTest, ShowingASmallerRecordBlanksEveryRowFirst) {
    std::vector<std::string> ten, five;
    for (int i = 0; i < 10; ++i) ten.push_back("p" + std::to_string(i));
    for (int i = 0; i < 5; ++i) five.push_back("q" + std::to_string(i));
    // Every value is filled in, so rows 5 to 9 would visibly keep p5 to p9 and their values if
    // showing the five-property record only overwrote its own rows.
    ControlRecord& big = Record("Big", ten);
    for (const std::string& name : ten) big.SetProperty(name, "v" + name);
    ControlRecord& small = Record("Small", five);

    panel->ShowControl(&big);
    EXPECT_EQ(Cell(9, 1), "vp9");
    panel->ShowControl(&small);
    EXPECT_EQ(Cell(4, 0), "q4");
    for (int row = 5; row < 17; ++row) EXPECT_EQ(Cell(row, 0) + Cell(row, 1), "") << row;
    EXPECT_EQ(panel->title_label->GetLabel(), "Small Properties :");
}

TEST_F(PanelTest, ARecordWithMoreThanSeventeenPropertiesGetsARowForEach) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("p" + std::to_string(i));
    ControlRecord& big = Record("Big", names);
    big.SetProperty("p19", "last");
    ControlRecord& small = Record("Small", {"name"});

    panel->ShowControl(&big);
    // Three rows are added to the usual seventeen. The test stops here on failure because row 19
    // would not exist for the reads that follow.
    ASSERT_EQ(grid->GetNumberRows(), 20);
    EXPECT_EQ(Cell(19, 0), "p19");
    EXPECT_EQ(Cell(19, 1), "last");
    EXPECT_TRUE(grid->IsReadOnly(19, 0));
    EXPECT_FALSE(grid->IsReadOnly(19, 1));
    TypeIntoCell(grid, 19, 1, "edited");
    EXPECT_EQ(big.GetProperty("p19"), "edited") << "the added rows are editable like the others";

    // Setting a property on the record does not reach the grid by itself; the cell follows once
    // RefreshValues is called, for added rows as well.
    big.SetProperty("p18", "moved");
    panel->RefreshValues();
    EXPECT_EQ(Cell(18, 1), "moved");

    panel->ShowControl(&small);
    // The grid returns to its seventeen rows, not to the single row this record needs.
    EXPECT_EQ(grid->GetNumberRows(), 17);
    // Showing the long record again gives ClearPanel extra rows to remove; otherwise the count
    // would already be 17.
    panel->ShowControl(&big);
    panel->ClearPanel();
    EXPECT_EQ(grid->GetNumberRows(), 17);
}

TEST_F(PanelTest, RefreshValuesRewritesOnlyTheValueColumn) {
    ControlRecord& knob = Record("CKnob", {"pos_x", "pos_y"}, {"handle"});
    panel->ShowControl(&knob);
    panel->image_path_field->ChangeValue("typed, not entered");
    // A marker below the two properties: a full refill would blank it, a refresh of values must
    // not touch it.
    grid->SetCellValue(5, 0, "stray");

    // The drag changes the record without telling the panel. Moving from (0, 0) to (-4, 7) shifts
    // the position by that difference, which the grid shows only after the refresh.
    knob.BeginDrag(0, 0);
    knob.DragTo(-4, 7);
    panel->RefreshValues();
    EXPECT_EQ(Cell(0, 1), "-4");
    EXPECT_EQ(Cell(1, 1), "7");
    EXPECT_EQ(Cell(5, 0), "stray") << "other rows stay";
    EXPECT_EQ(panel->image_path_field->GetValue(), "typed, not entered");
    EXPECT_EQ(panel->title_label->GetLabel(), "CKnob Properties :");
}

TEST_F(PanelTest, NothingShownRefreshAndClearKeepTheEmptyState) {
    // SetCellValue sends no cell change event, so this text is in the grid alone and would be lost
    // if the refresh blanked the rows.
    grid->SetCellValue(2, 1, "typed");
    panel->RefreshValues();
    EXPECT_EQ(Cell(2, 1), "typed") << "nothing shown: nothing rewritten";

    ControlRecord& knob = Record("CKnob", {"name"}, {"handle"});
    knob.SetImagePath("handle", "/tmp/handle.png");
    panel->ShowControl(&knob);
    // The second round clears a panel that is already clear, which has to give the same state
    // again.
    for (int round = 0; round < 2; ++round) {
        panel->ClearPanel();
        EXPECT_EQ(panel->GetShownRecord(), nullptr);
        EXPECT_EQ(panel->title_label->GetLabel(), "CControl Properties :");
        EXPECT_EQ(panel->image_chooser->GetCount(), 0u);
        EXPECT_EQ(panel->image_path_field->GetValue(), "");
        for (int row = 0; row < 17; ++row) EXPECT_EQ(Cell(row, 0) + Cell(row, 1), "") << row;
    }
    EXPECT_EQ(frame->repaints, 0) << "ShowControl and ClearPanel repaint the panel, not the frame";
}

TEST_F(PanelTest, TextLeftInAnOpenEditorLandsInTheRecordItWasTypedFor) {
    ControlRecord& first = Record("First", {"name"});
    ControlRecord& second = Record("Second", {"name"});
    panel->ShowControl(&first);
    // The editor opens on the cell under the grid cursor, so the cursor is placed first.
    grid->SetGridCursor(0, 1);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlEnabled());
    wxGridCellEditor* editor = grid->GetCellEditor(0, 1);
    // This changes only the open editor's text; the grid cell and the record learn of it when the
    // edit is committed.
    wxDynamicCast(editor->GetControl(), wxTextCtrl)->SetValue("for the first");
    editor->DecRef();

    // The open edit has to be committed while the first record is still the shown one. Switching
    // first would store the text in the second record, because an edit goes to whatever is shown.
    panel->ShowControl(&second);
    EXPECT_EQ(first.GetProperty("name"), "for the first");
    EXPECT_EQ(second.GetProperty("name"), "");
    EXPECT_EQ(Cell(0, 1), "");

    // Cleared, the panel may already have lost its record: an open edit is
    // dropped, never stored.
    grid->SetGridCursor(0, 1);
    grid->EnableCellEditControl();
    editor = grid->GetCellEditor(0, 1);
    wxDynamicCast(editor->GetControl(), wxTextCtrl)->SetValue("dropped");
    editor->DecRef();
    // Unlike ShowControl, this closes the editor without committing, so the record, which might no
    // longer exist, is not written to.
    panel->ClearPanel();
    EXPECT_EQ(second.GetProperty("name"), "");
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
}

}  // namespace
}  // namespace kw::test
