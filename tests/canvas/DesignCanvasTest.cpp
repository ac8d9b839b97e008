/*
 * Sends mouse and key events to a real canvas beside its property panel, then compares the placed
 * records' fields and texts, the panel's title and cells, and pixels of the drawn design. Controls
 * are appended straight to the canvas's list, so their position texts start empty. Pictures are
 * rendered into a bitmap on request, without waiting for the window to repaint; the last test
 * covers the window's own painting. The drag is kept as an index into the list while the panel
 * remembers a record by address, so several tests check both after the list has changed.
 */
#include <string>
#include <vector>

#include <tinyxml.h>
#include <wx/log.h>
#include <wx/settings.h>

#include "CanvasFixture.h"
#include "support/EventDriving.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/Waiting.h"

namespace kw::test {
namespace {

// The colour is looked up on the first call, inside a running test, because system colours can
// only be asked for once the toolkit has started; a namespace-level constant would be set too
// early.
const wxColour& Workspace() {
    static const wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    return c;
}

// The fixture writes the catalogue and enters its folder before SetUp creates the canvas, so the
// two types of kTwoTypes are already there, in file order.
TEST_F(CanvasTest, ConstructionReadsTheCatalogueAndStartsEmpty) {
    ASSERT_EQ(canvas->catalogue.Count(), 2u);
    EXPECT_EQ(canvas->catalogue[1].class_name, "CAnimKnob");
    EXPECT_EQ(canvas->GetBackgroundColour(), Workspace());
    EXPECT_EQ(canvas->property_panel, panel);
    EXPECT_FALSE(canvas->has_background);
    EXPECT_FALSE(canvas->background_image.IsOk());
    EXPECT_EQ(canvas->placed_controls.Count(), 0u);
    EXPECT_FALSE(canvas->dragging);
    EXPECT_EQ(canvas->drag_index, 0u);
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed());
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_JPEG), nullptr) << "every decoder registered";

    const wxImage empty = Picture();
    EXPECT_EQ(PixelAt(empty, 0, 0), Workspace());
    EXPECT_EQ(PixelAt(empty, empty.GetWidth() - 1, empty.GetHeight() - 1), Workspace());
}

TEST_F(CanvasTest, AnotherCanvasRegistersNoImageDecoderAgain) {
    // The decoders are the program's, registered once at start-up; wx notes
    // each one registered again.
    const wxLogLevel level = wxLog::GetLogLevel();
    // At the usual level the note could be filtered out before the capture sees it, and the test
    // would pass without proving anything.
    wxLog::SetLogLevel(wxLOG_Max);
    LogCapture log;
    (new DesignCanvas(frame, wxID_ANY, wxPoint(200, 0), wxSize(100, 100), 0, "panel", panel))->Destroy();
    // The level is global to the program, so it is put back before the checks.
    wxLog::SetLogLevel(level);
    for (const std::string& text : log.messages)
        EXPECT_EQ(text.find("duplicate image handler"), std::string::npos) << text;
}

TEST_F(CanvasTest, AnUnreadableCatalogueIsReportedAndLeavesAWorkingCanvas) {
    // The fixture's canvas has already read the good catalogue; only the second canvas below meets
    // this text, whose elements are never closed.
    dir.Write("DefaultControls.xml", "<root><available_CControls>");
    // Set to the opposite of what the canvas wants, so that finding it off afterwards shows that
    // the constructor changed it.
    TiXmlBase::SetCondenseWhiteSpace(true);
    DesignCanvas* second = nullptr;
    // The message box opens from within the constructor, so the whole construction has to run
    // inside the dialog hook, and the pointer is assigned there too.
    wxTEST_DIALOG(second = new DesignCanvas(frame, wxID_ANY, wxPoint(200, 0), wxSize(100, 100), 0,
                                            "panel", panel),
                  ModalAnswer<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetCaption().utf8_string(), "Please!  Not the glass figurine!");
                      // Searching backwards from position 0 can only match at the very start, so
                      // this tests for a prefix and leaves the parser's own error text open.
                      EXPECT_EQ(box->GetMessage().utf8_string().rfind(
                                    "Could not load config file 'DefaultControls.xml'. Error='", 0),
                                0u);
                      return wxID_OK;
                  }));
    EXPECT_FALSE(TiXmlBase::IsWhiteSpaceCondensed()) << "switched off before reading";
    EXPECT_EQ(second->catalogue.Count(), 0u);
    // With no catalogue and no controls, a press, a release and a new design must still run
    // through.
    LeftDown(second, 5, 5);
    LeftUp(second, 5, 5);
    second->NewDesign();
    second->Destroy();
}

// The control at (10, 20) sized 30 x 40 covers x 10 to 39 and y 20 to 59: the left and top edges
// belong to it, while x 40 and y 60 are already outside.
TEST_F(CanvasTest, APressPicksTheControlWhoseLeftAndTopEdgesItHits) {
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{10, 20, true},  {39, 59, true},  {40, 20, false},
                          {10, 60, false}, {9, 30, false}, {20, 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        canvas->NewDesign();
        // It also takes index 0, so the drag_index of 1 expected below cannot be a leftover
        // initial value.
        Place(0, 0, 0, 0, 5);  // width 0: nothing can press it
        ControlRecord& r = Place(0, 10, 20, 30, 40);
        // Starts each case from a known state, so the flag seen after the press comes from that
        // press.
        canvas->dragging = false;
        LeftDown(canvas, c.x, c.y);
        EXPECT_EQ(panel->GetShownRecord(), c.hit ? &r : nullptr);
        EXPECT_EQ(canvas->dragging, c.hit);
        EXPECT_EQ(Title(), c.hit ? "CKickButton Properties :" : "CControl Properties :");
        if (c.hit) {
            EXPECT_EQ(canvas->drag_index, 1u);
            // The offset is the pointer's distance from the control's corner: a press at (39, 59)
            // stores 29 and 39.
            EXPECT_EQ(r.grab_offset_x, c.x - 10);
            EXPECT_EQ(r.grab_offset_y, c.y - 20);
        }
        LeftUp(canvas, c.x, c.y);
    }
}

// The boxes cover 0 to 19 and 10 to 29 in both directions, so (15, 15) lies in both. Hit testing
// and drawing walk the list in the same order, but the first hit ends the search while the last
// box drawn stays visible.
TEST_F(CanvasTest, InAnOverlapTheFirstControlWinsThePressWhileTheLaterOneIsDrawnOnTop) {
    ControlRecord& first = Place(0, 0, 0, 20, 20);
    Place(0, 10, 10, 20, 20);
    LeftDown(canvas, 15, 15);
    EXPECT_EQ(panel->GetShownRecord(), &first);
    EXPECT_EQ(canvas->drag_index, 0u);
    const wxImage picture = Picture();
    EXPECT_EQ(PixelAt(picture, 10, 15), *wxWHITE) << "the later box's outline crosses the first";
    EXPECT_EQ(PixelAt(picture, 5, 5), *wxBLACK);
    EXPECT_EQ(PixelAt(picture, 35, 35), Workspace());
}

TEST_F(CanvasTest, DraggingMovesByThePointerMovementAndRewritesThePositionTexts) {
    ControlRecord& r = Place(0, 10, 10, 20, 20);
    LeftDown(canvas, 15, 12);
    LeftUp(canvas, 15, 12);
    EXPECT_EQ(r.GetProperty("pos_x") + "|" + r.GetProperty("pos_y"), "|")
        << "a press and release alone leave the texts";
    EXPECT_FALSE(canvas->dragging);

    // The press at (15, 12) on a control at (10, 10) grabs it 5 and 2 pixels in, so the pointer at
    // (25, 30) puts it at (20, 28).
    LeftDown(canvas, 15, 12);
    DragMotion(canvas, 25, 30);
    EXPECT_EQ(r.pos_x, 20);
    EXPECT_EQ(r.pos_y, 28);
    // Row 0 is the name in this type's property list, which puts pos_x in row 1 and pos_y in row
    // 2, with the values in column 1.
    EXPECT_EQ(Cell(1, 1) + "," + Cell(2, 1), "20,28") << "the panel follows each step";
    // Positions may go negative: 0 - 5 and 1 - 2 give (-5, -1), with no clamping at the canvas
    // edge.
    DragMotion(canvas, 0, 1);
    EXPECT_EQ(r.GetProperty("pos_x") + "," + r.GetProperty("pos_y"), "-5,-1");
    EXPECT_EQ(Cell(1, 1) + "," + Cell(2, 1), "-5,-1");

    Hover(canvas, 100, 100);
    EXPECT_EQ(r.pos_x, -5) << "motion without the button held";
    LeftUp(canvas, 0, 1);
    EXPECT_FALSE(canvas->dragging);
    DragMotion(canvas, 50, 50);
    EXPECT_EQ(r.pos_x, -5) << "the drag ended with the release";

    const wxImage picture = Picture();
    EXPECT_EQ(PixelAt(picture, 0, 0), *wxBLACK) << "drawn where it was dragged";
    // The box now spans x -5 to 14, so column 14 is its right outline, while (0, 0) above lies in
    // its interior.
    EXPECT_EQ(PixelAt(picture, 14, 5), *wxWHITE);
}

// GTK drops motions before a release when the pointer moves fast: the
// release position has to finish the move.
TEST_F(CanvasTest, TheReleasePositionEndsTheDragLikeALastMotion) {
    struct Case {
        const char* what;
        std::vector<wxPoint> motions;
        wxPoint release;
        wxPoint expected;
    };
    // Each expected position is the release point less the grab offset of (5, 2), for instance
    // (41, 33) to (36, 31). The second case has no motion at all, so the release alone must move
    // the control and write its texts.
    const Case cases[] = {
        {"motions dropped after the first", {{20, 20}}, {41, 33}, {36, 31}},
        {"every motion dropped", {}, {25, 22}, {20, 20}},
        {"released where the last motion was", {{18, 30}, {60, 70}}, {60, 70}, {55, 68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel lets go of its record before the list drops it, otherwise it would go on
        // pointing at a record that is gone.
        panel->ClearPanel();
        canvas->placed_controls.Clear();
        ControlRecord& r = Place(0, 10, 10, 20, 20);
        LeftDown(canvas, 15, 12);
        for (const wxPoint& p : c.motions) DragMotion(canvas, p.x, p.y);
        LeftUp(canvas, c.release.x, c.release.y);
        EXPECT_FALSE(canvas->dragging);
        EXPECT_EQ(wxPoint(r.pos_x, r.pos_y), c.expected);
        const std::string texts = std::to_string(c.expected.x) + "," + std::to_string(c.expected.y);
        EXPECT_EQ(r.GetProperty("pos_x") + "," + r.GetProperty("pos_y"), texts);
        EXPECT_EQ(Cell(1, 1) + "," + Cell(2, 1), texts) << "the panel shows where it ended";
        const wxImage picture = Picture();
        EXPECT_EQ(PixelAt(picture, c.expected.x + 5, c.expected.y + 5), *wxBLACK)
            << "drawn where the button was released";
        EXPECT_EQ(PixelAt(picture, c.expected.x, c.expected.y + 5), *wxWHITE);
    }
}

TEST_F(CanvasTest, AReleaseOutsideIsNotSeenSoComingBackHeldContinuesTheDrag) {
    ControlRecord& r = Place(0, 0, 0, 20, 20);
    LeftDown(canvas, 5, 5);
    DragMotion(canvas, 10, 5);
    // The release happened outside: the canvas never hears of it.
    EXPECT_TRUE(canvas->dragging);
    // The grab offset of (5, 5) is still in force, so the control lands at (25, 35).
    DragMotion(canvas, 30, 40);
    EXPECT_EQ(r.pos_x, 25);
    EXPECT_EQ(r.pos_y, 35);

    LeftDown(canvas, 300, 300);  // empty canvas: the panel clears, the drag state stays
    EXPECT_EQ(panel->GetShownRecord(), nullptr);
    EXPECT_TRUE(canvas->dragging);
    // The drag runs on index and offset alone, so the control moves to 31 - 5 = 26 although the
    // panel no longer shows it.
    DragMotion(canvas, 31, 40);
    EXPECT_EQ(r.pos_x, 26);
    EXPECT_EQ(Cell(1, 1), "") << "nothing shown, nothing refreshed";
}

// The references to the first and third control are compared by address after the removal, so the
// list must not relocate its records when it grows or shrinks.
TEST_F(CanvasTest, DeleteReleasedRemovesTheShownControl) {
    ControlRecord& first = Place(0, 0, 0, 20, 20);
    Place(0, 30, 0, 20, 20);
    ControlRecord& third = Place(0, 60, 0, 20, 20);
    third.SetProperty("name", "third");
    LeftDown(canvas, 35, 5);
    LeftUp(canvas, 35, 5);

    // Deletion hangs on the one key code: Backspace and the numeric pad's Delete are different
    // codes and must leave the list alone.
    for (int other : {int(WXK_BACK), int('d'), int(WXK_NUMPAD_DELETE), int(WXK_ESCAPE)}) {
        KeyUp(canvas, other);
        EXPECT_EQ(canvas->placed_controls.Count(), 3u) << other;
    }
    KeyUp(canvas, WXK_DELETE);
    ASSERT_EQ(canvas->placed_controls.Count(), 2u);
    EXPECT_EQ(&canvas->placed_controls[0], &first);
    EXPECT_EQ(&canvas->placed_controls[1], &third) << "later controls move up";
    EXPECT_EQ(panel->GetShownRecord(), nullptr);
    EXPECT_EQ(Title(), "CControl Properties :");
    EXPECT_EQ(Cell(0, 0), "");
    // The point (40, 10) was inside the deleted control, which covered x 30 to 49.
    EXPECT_EQ(PixelAt(Picture(), 40, 10), Workspace());

    KeyUp(canvas, WXK_DELETE);
    EXPECT_EQ(canvas->placed_controls.Count(), 2u) << "nothing shown: nothing removed";
}

TEST_F(CanvasTest, DeleteWithNothingInsertedOrARecordOfAnotherDesignDoesNothing) {
    KeyUp(canvas, WXK_DELETE);
    EXPECT_EQ(canvas->placed_controls.Count(), 0u);

    ControlRecord stranger("CStranger");
    stranger.AddProperty("name");
    Place(0, 0, 0, 10, 10);
    // The shown record is a local one that was never appended, so looking it up in the list finds
    // nothing to remove.
    panel->ShowControl(&stranger);
    KeyUp(canvas, WXK_DELETE);
    EXPECT_EQ(canvas->placed_controls.Count(), 1u);
    EXPECT_EQ(panel->GetShownRecord(), &stranger) << "not ours: the panel is left alone";
    // The stranger dies at the end of this body, before TearDown destroys the panel, so the panel
    // must release it here.
    panel->ClearPanel();
}

TEST_F(CanvasTest, DeletingTheDraggedControlEndsItsDrag) {
    Place(0, 0, 0, 20, 20);
    ControlRecord& second = Place(0, 40, 40, 20, 20);
    // Grabbed at (100, 100), a control at 40 has an offset of 60. If the drag survived the
    // deletion, index 0 would now mean this control and the motion to (90, 90) would move it to
    // 30.
    second.BeginDrag(100, 100);  // a stale grab from some earlier drag
    LeftDown(canvas, 5, 5);
    DragMotion(canvas, 6, 6);
    KeyUp(canvas, WXK_DELETE);  // with the button still held
    ASSERT_EQ(canvas->placed_controls.Count(), 1u);
    EXPECT_FALSE(canvas->dragging);
    DragMotion(canvas, 90, 90);
    LeftUp(canvas, 90, 90);
    EXPECT_EQ(second.pos_x, 40) << "the control that moved up is not dragged instead";
    EXPECT_EQ(second.GetProperty("pos_x"), "");

    // The last control deleted mid-drag: the steps after it move nothing.
    LeftDown(canvas, 45, 45);
    // This empties the list, so an index of 0 still in use by a drag would point past its end.
    KeyUp(canvas, WXK_DELETE);
    DragMotion(canvas, 50, 50);
    LeftUp(canvas, 50, 50);
    EXPECT_EQ(canvas->placed_controls.Count(), 0u);
}

TEST_F(CanvasTest, NewDesignEmptiesEverythingButTheCatalogue) {
    canvas->NewDesign();  // right after start: still clears and repaints
    EXPECT_EQ(Title(), "CControl Properties :");

    Place(0, 0, 0, 20, 20);
    Place(1, 30, 30, 20, 20);
    canvas->background_image = SolidImage(50, 50, {10, 200, 10});
    canvas->has_background = true;
    canvas->bitmap_names = {"hKnob", "hBack"};
    // Shows a record and starts a drag, giving NewDesign a panel and a drag to reset as well as
    // the lists.
    LeftDown(canvas, 5, 5);
    canvas->NewDesign();
    EXPECT_FALSE(canvas->has_background);
    EXPECT_FALSE(canvas->background_image.IsOk());
    EXPECT_EQ(canvas->placed_controls.Count(), 0u);
    EXPECT_TRUE(canvas->bitmap_names.empty());
    EXPECT_EQ(panel->GetShownRecord(), nullptr);
    EXPECT_EQ(Cell(0, 0), "");
    EXPECT_EQ(canvas->catalogue.Count(), 2u);
    EXPECT_EQ(PixelAt(Picture(), 5, 5), Workspace());
    // With the list empty, a drag left running would have no record at its index.
    DragMotion(canvas, 9, 9);  // the drag went with its control
    EXPECT_FALSE(canvas->dragging);
}

// Columns alternate between two colours, one pixel wide, so even slight scaling would blend or
// shift them. Even columns are (0, 120, 120), odd ones (200, 200, 0).
TEST_F(CanvasTest, TheBackgroundLiesUnscaledUnderTheControlsAndIsCutAtTheEdges) {
    const wxSize client = canvas->GetClientSize();
    // Larger than the canvas to the right, smaller downwards.
    canvas->background_image = MakeImage(client.x + 100, 60, [](int x, int) {
        return x % 2 ? Rgba{200, 200, 0} : Rgba{0, 120, 120};
    });
    canvas->has_background = true;
    ControlRecord& knob = Place(1, 10, 10, 8, 8);
    knob.SetImageBitmap("knob", PictureOf(MakeImage(8, 16, [](int x, int) {
        return x < 4 ? Rgba{0, 0, 0, 0} : Rgba{220, 0, 0};
    })));
    const wxImage picture = Picture();
    EXPECT_EQ(PixelAt(picture, 0, 0), wxColour(0, 120, 120));
    // Expects an odd column, which holds as long as the client width is even.
    EXPECT_EQ(PixelAt(picture, client.x - 1, 59), wxColour(200, 200, 0)) << "unscaled";
    EXPECT_EQ(PixelAt(picture, client.x - 1, 60), Workspace());
    // The knob covers x 10 to 17 and its picture is clear in the left four columns, so column 11
    // shows the background's odd colour.
    EXPECT_EQ(PixelAt(picture, 11, 12), wxColour(200, 200, 0)) << "through the clear half";
    EXPECT_EQ(PixelAt(picture, 15, 12), wxColour(220, 0, 0));
    // Row 18 is the first one below 10 + 8, although the picture has 16 rows.
    EXPECT_EQ(PixelAt(picture, 15, 18), wxColour(200, 200, 0)) << "cut to size_height 8";

    // The image itself stays loaded; the flag alone decides whether it is drawn.
    canvas->has_background = false;
    EXPECT_EQ(PixelAt(Picture(), 0, 0), Workspace());
}

TEST_F(CanvasTest, ARealPaintGoesThroughTheFrameBuffer) {
    Place(0, 0, 0, 20, 20);
    Place(1, 30, 30, 20, 20);
    int paints = 0;
    // A handler bound later runs before the canvas's own, so it can count paints without replacing
    // them, provided it skips the event.
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();  // on to the canvas's own handler
    });
    // Each new size gets a new frame buffer; an empty client area paints
    // nothing. The paint itself comes from GTK's frame clock, so the test
    // lets the loop run until it arrives.
    for (const wxSize size : {wxSize(500, 470), wxSize(300, 200), wxSize(0, 0)}) {
        // Counted afresh for each size, so that a paint left over from showing the frame or from
        // the previous size is not taken for the new one.
        const int before = paints;
        canvas->SetSize(size);
        canvas->Refresh();
        canvas->Update();
        if (size.x > 0) {
            WaitFor("a paint of the canvas at its new size", [&] { return paints > before; });
            EXPECT_GT(paints, before) << size.x;
        }
    }
    // A handled erase event keeps the toolkit from clearing the window before each paint, which
    // would flicker.
    wxEraseEvent erase(canvas->GetId());
    EXPECT_TRUE(canvas->ProcessWindowEvent(erase)) << "swallowed";
}

}  // namespace
}  // namespace kw::test
