/*
 * Checks the main window as built: its menus, its two children, their layout after a resize,
 * repaint requests and the ways to close it. The tests start from the fixture's ready frame, and
 * those that need another one call StartFrame themselves. The layout tests go through Relayout,
 * which returns only once the frame's size handler has run, so the rectangles can be compared
 * directly. Painting comes later from the event loop, so PaintCounter counts it and PaintArrives
 * waits for it.
 */
#include <algorithm>
#include <filesystem>
#include <vector>

#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "AppTestSupport.h"
#include "support/Waiting.h"

namespace kw::test {
namespace {

using MainFrameTest = FrameTest;

// One expected menu entry. A row holds no position, so the rows of one menu must stand in their
// order on the screen. For a separator, id and enabled are not looked at.
struct MenuRow {
    int menu;
    const char* label;  // nullptr: a separator
    int id;
    bool enabled;
};

TEST_F(MainFrameTest, MenusHoldTheirItemsInOrderWithTheEmptyRecentListGreyedOut) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar, frame->menu_bar);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "File");
    EXPECT_EQ(bar->GetMenuLabel(1), "Insert");
    EXPECT_EQ(bar->GetMenuLabel(2), "Help");

    const std::vector<MenuRow> expected = {
        {0, "&New", ID_FILE_NEW, true},
        {0, "&Open...\tCtrl+O", ID_FILE_OPEN, true},
        {0, "Open &Recent", ID_FILE_OPEN_RECENT, false},
        {0, "&Save\tCtrl+S", ID_FILE_SAVE, true},
        {0, "Save &As...\tCtrl+Shift+S", ID_FILE_SAVE_AS, true},
        {0, nullptr, 0, true},
        {0, "Generate C++ Code", ID_FILE_GENERATE_CODE, true},
        {0, nullptr, 0, true},
        {0, "E&xit", ID_FILE_EXIT, true},
        {1, "New Background", ID_INSERT_BACKGROUND, true},
        {1, "Control", ID_INSERT_CONTROL, true},
        {2, "About", ID_HELP_ABOUT, true},
    };
    // seen[m] is the next position to check in menu m and, after the loop, the number of rows
    // listed for it: the nine File rows take positions 0 to 8, and the vector ends as 9, 2, 1.
    std::vector<std::size_t> seen(3, 0);
    for (const MenuRow& row : expected) {
        wxMenu* menu = bar->GetMenu(row.menu);
        const std::size_t pos = seen[row.menu]++;
        // Stops the test when a menu is too short, before the item at that position is
        // dereferenced.
        ASSERT_LT(pos, menu->GetMenuItemCount());
        const wxMenuItem* item = menu->FindItemByPosition(pos);
        SCOPED_TRACE(row.label ? row.label : "separator");
        if (!row.label) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        EXPECT_EQ(item->GetItemLabel(), row.label);
        EXPECT_EQ(item->GetId(), row.id);
        EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(item->GetHelp(), "");
        EXPECT_EQ(item->IsEnabled(), row.enabled);
        EXPECT_EQ(item->IsSubMenu(), row.id == ID_FILE_OPEN_RECENT);
    }
    // The loop above finds missing or misplaced items; only this count finds extra ones at the end
    // of a menu.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(bar->GetMenu(m)->GetMenuItemCount(), seen[m]);
    // The rows use the same constants as the program, so they would still pass after a
    // renumbering. These two lines pin the actual numbers.
    EXPECT_EQ(ID_FILE_NEW, 6000);
    EXPECT_EQ(ID_HELP_ABOUT, 6007);
}

TEST_F(MainFrameTest, IsBuiltWithPanelCanvasColourAndIcon) {
    EXPECT_EQ(frame->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    EXPECT_EQ(frame->GetIcons().GetIconCount(), 3u);
    EXPECT_EQ(Panel().GetParent(), frame);
    EXPECT_EQ(Canvas().GetParent(), frame);
    EXPECT_EQ(Canvas().property_panel, &Panel());
    EXPECT_EQ(Panel().GetName(), "panel");
    EXPECT_EQ(Canvas().GetName(), "panel");
    EXPECT_TRUE(Panel().HasFlag(wxTAB_TRAVERSAL | wxCLIP_CHILDREN));
    EXPECT_TRUE(Canvas().HasFlag(wxSUNKEN_BORDER | wxCLIP_CHILDREN));
    const wxSize client = frame->GetClientSize();
    // Panel and canvas share the client area without gap or overlap: the panel has a fixed width
    // at the left, and the canvas starts where it ends and reaches the right edge.
    EXPECT_EQ(Panel().GetRect(), wxRect(0, 0, PropertyPanel::kWidth, client.y));
    EXPECT_EQ(Canvas().GetRect(), wxRect(PropertyPanel::kWidth, 0, client.x - PropertyPanel::kWidth, client.y));
    EXPECT_EQ(Canvas().catalogue.Count(), 3u);
}

// The catalogue is read while the frame is built, so the file has to go before StartFrame builds
// another one. The frame must come up with an empty catalogue after the message.
TEST_F(MainFrameTest, AMissingCatalogueIsReportedWhileBuildingAndTheFrameStillComes) {
    std::filesystem::remove(dir.File("DefaultControls.xml"));
    wxTEST_DIALOG(StartFrame(),
                  MessageBoxAnswer("Could not load config file 'DefaultControls.xml'. "
                                   "Error='Failed to open file'.\n",
                                   "Please!  Not the glass figurine!"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(Canvas().catalogue.Empty());
    EXPECT_NE(frame->property_panel, nullptr);
}

// Gives the frame a new size and runs its layout before returning. The size event is sent by hand
// through ProcessWindowEvent, which calls the handler at once.
void Relayout(MainFrame* frame, wxSize size) {
    frame->SetSize(size);
    // GTK applies a window size asynchronously; letting its own size events
    // arrive first means nothing resizes the frame between the layout below
    // and the checks that follow it.
    for (int round = 0; round < 20; ++round) wxYield();
    // The event carries the size the frame really has by now, which need not be the one asked for.
    wxSizeEvent event(frame->GetSize(), frame->GetId());
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

// The widths include one just above the panel's and one below it. With a panel 200 wide, a client
// area of 205 leaves the canvas 5, and one of 150 leaves it 0 rather than -50; the last size
// checks that the canvas comes back.
TEST_F(MainFrameTest, EveryResizeKeepsThePanelsWidthAndGivesTheCanvasTheRest) {
    for (const wxSize size : {wxSize(900, 640), wxSize(420, 300), wxSize(205, 260),
                              wxSize(150, 240), wxSize(700, 500)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        Relayout(frame, size);
        const wxSize client = frame->GetClientSize();
        EXPECT_EQ(Panel().GetRect(), wxRect(0, 0, PropertyPanel::kWidth, client.y));
        EXPECT_EQ(Canvas().GetPosition(), wxPoint(PropertyPanel::kWidth, 0));
        EXPECT_EQ(Canvas().GetSize(), wxSize(std::max(0, client.x - PropertyPanel::kWidth), client.y));
    }
}

// Clears the frame's pointers one at a time while the windows themselves live on as its children.
// The local copies are what the checks use and what the pointers are restored from.
TEST_F(MainFrameTest, ASizeEventWhileAChildIsMissingPlacesOnlyTheOtherOne) {
    DesignCanvas* canvas = frame->design_canvas;
    PropertyPanel* panel = frame->property_panel;
    const wxRect canvas_before = canvas->GetRect();

    frame->design_canvas = nullptr;
    Relayout(frame, wxSize(600, 350));
    EXPECT_EQ(panel->GetRect(), wxRect(0, 0, PropertyPanel::kWidth, frame->GetClientSize().y));
    EXPECT_EQ(canvas->GetRect(), canvas_before);
    frame->Refresh();  // must not reach for the missing canvas
    // Taken only now because the first Relayout has just given the panel a new height.
    const wxRect panel_before = panel->GetRect();

    frame->design_canvas = canvas;
    frame->property_panel = nullptr;
    Relayout(frame, wxSize(650, 420));
    const wxSize client = frame->GetClientSize();
    EXPECT_EQ(canvas->GetRect(), wxRect(PropertyPanel::kWidth, 0, client.x - PropertyPanel::kWidth, client.y));
    EXPECT_EQ(panel->GetRect(), panel_before);
    frame->Refresh();
    frame->property_panel = panel;
}

// Counts paints of a window without taking them from its own handler.
class PaintCounter {
public:
    // A handler bound this way runs before the window's own event table, so the counter sees each
    // paint event first and passes it on with Skip.
    explicit PaintCounter(wxWindow* window) : window_(window) {
        window_->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    // The window outlives the counter, and without this it would call into a destroyed object at
    // its next paint.
    ~PaintCounter() { window_->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
    int count = 0;

private:
    void OnPaint(wxPaintEvent& event) {
        ++count;
        event.Skip();
    }
    wxWindow* window_;
};

// GTK paints from its frame clock, so a test lets the loop run until the
// paint comes.
bool PaintArrives(const PaintCounter& counter) {
    // True for any paint since count was last zero, so a caller waiting for a particular paint
    // must reset count first.
    return WaitFor("a paint", [&] { return counter.count > 0; });
}

TEST_F(MainFrameTest, ARepaintRequestOfTheFrameRepaintsCanvasAndPanel) {
    PaintCounter canvas_paints(frame->design_canvas);
    PaintCounter panel_paints(frame->property_panel);
    // Let every paint still due from start-up happen first.
    frame->design_canvas->Refresh();
    frame->property_panel->Refresh();
    ASSERT_TRUE(PaintArrives(canvas_paints));
    ASSERT_TRUE(PaintArrives(panel_paints));
    // Reset only after both children have painted, or a paint left over from start-up would pass
    // for the one requested below.
    canvas_paints.count = panel_paints.count = 0;

    // A request for one pixel of the frame's own area, below the panel and
    // outside the canvas: both children still repaint, entirely.
    const wxRect corner(0, frame->GetClientSize().y - 1, 1, 1);
    frame->Refresh(false, &corner);
    EXPECT_TRUE(PaintArrives(canvas_paints));
    EXPECT_TRUE(PaintArrives(panel_paints));
}

// Nothing has been edited, so neither way may ask. Close(false) is a close that a handler could
// refuse, and its result shows that none did.
TEST_F(MainFrameTest, ExitAndTheCloseBoxEndTheFrameWithoutAsking) {
    for (bool by_menu : {true, false}) {
        SCOPED_TRACE(by_menu ? "E&xit" : "close box");
        wxWeakRef<MainFrame> alive(frame);
        WithoutDialogs([&] {
            if (by_menu)
                EXPECT_TRUE(SendMenu(frame, ID_FILE_EXIT));
            else
                EXPECT_TRUE(frame->Close(false));
        });
        // The frame is destroyed later, from the event loop, so the pointer is dropped before
        // Settle lets that happen. The weak reference then tells whether the frame is really gone.
        frame = nullptr;
        Settle();
        EXPECT_FALSE(alive);
        StartFrame();
    }
}

}  // namespace
}  // namespace kw::test
