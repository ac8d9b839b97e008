// A drag on the X server, as a hand on the mouse gives it: the pointer is
// pressed and moved through XTest, GTK delivers the motions, and the canvas
// paints only what each step invalidates. What the server then shows must
// be, pixel for pixel, what it shows after the whole canvas is painted
// again, and so after the Delete key too. Runs on an X server of its own
// (scripts/lib/with-xserver.sh): the pixels are read back from the server,
// where another program's window would cover ours.
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/region.h>

#include "CanvasFixture.h"
#include "support/EventDriving.h"
#include "ServerPointer.h"

namespace kw::test {
namespace {

using Clock = std::chrono::steady_clock;

// The canvas's client area as the X server holds it.
wxImage ServerPixels(DesignCanvas* canvas) {
    gdk_display_sync(gdk_display_get_default());
    const wxSize client = canvas->GetClientSize();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(canvas->GTKGetDrawingWindow(), 0, 0, client.x, client.y);
    if (!pixbuf) return {};
    wxImage image(client.x, client.y);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < client.y; ++y)
        for (int x = 0; x < client.x; ++x) {
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixbuf);
    return image;
}

// The first pixel where the two differ, or "" when none does.
std::string FirstDifference(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return "the pictures differ in size";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       PixelAt(a, x, y).GetAsString(wxC2S_HTML_SYNTAX).utf8_string() +
                       " after the step and " +
                       PixelAt(b, x, y).GetAsString(wxC2S_HTML_SYNTAX).utf8_string() +
                       " after a whole repaint";
    return "";
}

class DragRepaintTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Without a border: GTK draws a sunken one with rounded corners that
        // reach into the client area, differently before and after the
        // canvas takes the focus, and those pixels are GTK's, not the design's.
        canvas->Destroy();
        canvas = new DesignCanvas(frame, wxID_ANY, wxPoint(PropertyPanel::kWidth, 0), wxSize(500, 470),
                                  wxBORDER_NONE | wxCLIP_CHILDREN, "panel", panel);
        canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            last_update_area = 0;
            for (wxRegionIterator it(canvas->GetUpdateRegion()); it; ++it)
                last_update_area += it.GetW() * it.GetH();
            event.Skip();
        });
    }
    void TearDown() override {
        SetServerButton(false);
        CanvasTest::TearDown();
    }

    // Runs the event loop until done() holds; a state that never comes
    // fails the test instead of hanging it.
    template <typename Done>
    void WaitFor(const char* what, Done done) {
        const auto give_up = Clock::now() + std::chrono::seconds(20);
        while (!done()) {
            ASSERT_LT(Clock::now(), give_up) << "waited in vain for " << what;
            wxEventLoopBase::GetActive()->DispatchTimeout(10);
        }
    }

    // The paint after `before` done, and the server done with it.
    void PaintedSince(int before) {
        WaitFor("a paint", [&] {
            canvas->Update();
            return paints > before;
        });
        gdk_display_sync(gdk_display_get_default());
    }

    // The canvas's origin on the screen as the server has it.
    wxPoint ServerOrigin() {
        int x = 0, y = 0;
        gdk_window_get_origin(canvas->GTKGetDrawingWindow(), &x, &y);
        return {x, y};
    }

    void MovePointer(wxPoint client) {
        const wxPoint at = ServerOrigin() + client;
        MoveServerPointer(at.x, at.y);
    }

    wxImage WholeRepaint() {
        const int before = paints;
        canvas->Refresh();
        PaintedSince(before);
        return ServerPixels(canvas);
    }

    // A background smaller than the canvas, so that a move crosses its edge
    // into the bare workspace; a knob with soft and see-through pixels, an
    // opaque one (a box under its picture), and two plain boxes that
    // overlap. Returns the knob inserted last at (40, 40), drawn over the
    // others wherever it goes.
    ControlRecord& LayDesign() {
        canvas->background_image = MakeImage(300, 220, [](int x, int y) {
            return Rgba{static_cast<unsigned char>(x % 256), static_cast<unsigned char>(y),
                        static_cast<unsigned char>((x + y) % 200)};
        });
        canvas->has_background = true;
        const wxImage knob = MakeImage(40, 80, [](int x, int y) {
            const int d = (x - 20) * (x - 20) + (y % 40 - 20) * (y % 40 - 20);
            return Rgba{200, static_cast<unsigned char>(y * 3), static_cast<unsigned char>(x * 6),
                        static_cast<unsigned char>(d > 400 ? 0 : d > 300 ? 120 : 255)};
        });
        ControlRecord& opaque = Place(1, 120, 60, 40, 40);
        opaque.SetImageBitmap("knob", PictureOf(knob));
        opaque.SetProperty("transparent", "0");
        Place(0, 150, 150, 60, 30);
        Place(0, 180, 165, 50, 40);
        ControlRecord& last = Place(1, 40, 40, 40, 40);
        last.SetImageBitmap("knob", PictureOf(knob));
        return last;
    }

    void WaitUntilOnServer() {
        WaitFor("the canvas on the server", [&] {
            return canvas->IsShownOnScreen() && canvas->GTKGetDrawingWindow() &&
                   gdk_window_is_viewable(canvas->GTKGetDrawingWindow()) &&
                   ServerOrigin() == canvas->ClientToScreen(wxPoint(0, 0));
        });
    }

    // A press and release of the real pointer at a point of the canvas,
    // which makes the panel show `shown` (none for an empty spot).
    void ClickAt(wxPoint client, const ControlRecord* shown) {
        MovePointer(client);
        SetServerButton(true);
        WaitFor("the press", [&] { return panel->GetShownRecord() == shown && (canvas->dragging || !shown); });
        SetServerButton(false);
        WaitFor("the release", [&] { return !canvas->dragging; });
    }

    // True when nothing of the canvas waits to be painted.
    bool NothingInvalidated() {
        cairo_region_t* pending = gdk_window_get_update_area(canvas->GTKGetDrawingWindow());
        if (!pending) return true;
        cairo_region_destroy(pending);
        return false;
    }

    int paints = 0;
    int last_update_area = 0;  // in pixels
};

TEST_F(DragRepaintTest, EachDragStepLeavesOnTheServerWhatAWholeRepaintShows) {
    ControlRecord& dragged = LayDesign();
    WaitUntilOnServer();

    const wxPoint grab(60, 60);  // the dragged knob's middle
    MovePointer(grab);
    SetServerButton(true);
    WaitFor("the press on the knob", [&] { return canvas->dragging; });
    ASSERT_EQ(&canvas->placed_controls[canvas->drag_index], &dragged);
    // Each step starts from a picture the server shows whole.
    WholeRepaint();

    struct Step {
        const char* what;
        wxPoint to;  // where the knob's top-left corner goes
    };
    const Step steps[] = {
        {"a few pixels on", {47, 43}},
        {"onto the opaque knob", {135, 70}},
        {"under the boxes' corner", {165, 140}},
        {"across the background's edge", {280, 200}},
        // The pointer itself stays on the canvas.
        {"partly off the canvas, top left", {-15, -12}},
        {"partly off the canvas, bottom right", {canvas->GetClientSize().x - 30,
                                                 canvas->GetClientSize().y - 30}},
        {"back over the boxes", {175, 150}},
    };
    const wxSize client = canvas->GetClientSize();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = paints;
        const wxRect was = DesignPainter::Extent(dragged, client);
        MovePointer(step.to + (grab - wxPoint(40, 40)));
        WaitFor("the knob to follow the pointer",
                [&] { return wxPoint(dragged.pos_x, dragged.pos_y) == step.to; });

        PaintedSince(before);
        // wx hands a paint the bounding box of what was invalidated: the
        // knob's old and new places, no more.
        const wxRect places = was.Union(DesignPainter::Extent(dragged, client));
        EXPECT_LE(last_update_area, places.GetWidth() * places.GetHeight())
            << "the step repainted more than the knob's places";
        const wxImage after_step = ServerPixels(canvas);
        ASSERT_TRUE(after_step.IsOk());
        const wxImage whole = WholeRepaint();
        EXPECT_EQ(FirstDifference(after_step, whole), "");
        // The read-back is the design itself: the knob is where it went.
        if (wxRect(client).Contains(step.to + wxPoint(20, 20))) {
            EXPECT_EQ(PixelAt(whole, step.to.x + 20, step.to.y + 20), wxColour(200, 60, 120));
        }
    }
    SetServerButton(false);
    WaitFor("the release", [&] { return !canvas->dragging; });

    // The Delete key after the drag takes the knob away from the boxes it
    // lay on.
    const std::size_t count = canvas->placed_controls.Count();
    const int before = paints;
    KeyUp(canvas, WXK_DELETE);
    ASSERT_EQ(canvas->placed_controls.Count(), count - 1);
    PaintedSince(before);
    const wxImage after_delete = ServerPixels(canvas);
    EXPECT_EQ(FirstDifference(after_delete, WholeRepaint()), "");
}

// The region GTK holds to paint next, taken from it and given back, so that
// the paint still comes.
wxRegion PendingRegion(GdkWindow* window) {
    wxRegion pending;
    cairo_region_t* region = gdk_window_get_update_area(window);
    if (!region) return pending;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        pending.Union(wxRect(r.x, r.y, r.width, r.height));
    }
    gdk_window_invalidate_region(window, region, TRUE);
    cairo_region_destroy(region);
    return pending;
}

bool SameRegion(const wxRegion& a, const wxRegion& b) {
    wxRegion only_a(a), only_b(b);
    only_a.Subtract(b);
    only_b.Subtract(a);
    return only_a.IsEmpty() && only_b.IsEmpty();
}

TEST_F(DragRepaintTest, AnEditInThePanelRepaintsWhereTheControlWasAndIsOrNothing) {
    ControlRecord& knob = LayDesign();
    WaitUntilOnServer();
    ClickAt(wxPoint(60, 60), &knob);
    WholeRepaint();

    struct Edit {
        const char* property;
        const char* value;
        bool drawn;  // whether the canvas shows the change
    };
    const Edit edits[] = {
        {"pos_x", "135", true},    // onto the opaque knob
        {"pos_y", "72", true},
        {"size_height", "25", true},   // fewer rows of its picture
        {"transparent", "0", true},    // a box behind it
        {"transparent", "false", false},  // opaque still
        {"name", "gain", false},
        {"size_width", "12", true},    // the picture is wider: only the box shrinks
        {"pos_x", "280", true},        // across the background's edge
    };
    const wxSize client = canvas->GetClientSize();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(std::string(edit.property) + " = " + edit.value);
        canvas->Update();
        ASSERT_TRUE(NothingInvalidated()) << "the last paint is done";
        wxRegion places(DesignPainter::Extent(knob, client));
        const int before = paints;
        int row = 0;
        while (knob.properties[static_cast<std::size_t>(row)].name != edit.property) ++row;
        TypeIntoCell(panel->property_grid, row, 1, edit.value);
        ASSERT_EQ(knob.GetProperty(edit.property), edit.value);
        if (!edit.drawn) {
            EXPECT_TRUE(NothingInvalidated()) << "nothing drawn changed, nothing is painted";
            continue;
        }
        places.Union(DesignPainter::Extent(knob, client));
        EXPECT_TRUE(SameRegion(PendingRegion(canvas->GTKGetDrawingWindow()), places))
            << "only where the knob was and is";
        PaintedSince(before);
        const wxImage after_edit = ServerPixels(canvas);
        EXPECT_EQ(FirstDifference(after_edit, WholeRepaint()), "");
    }
}

// The mark of the shown control lies on the ring of pixels just outside its
// box; everything else is the design as it is drawn without the mark.
std::string MarkProblem(const wxImage& shown, const wxImage& design, const wxRect& box) {
    const wxRect ring = wxRect(box).Inflate(1);
    int black = 0, white = 0;
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x) {
            const bool on_ring = ring.Contains(x, y) && !box.Contains(x, y);
            const wxColour pixel = PixelAt(shown, x, y);
            if (!on_ring) {
                if (pixel != PixelAt(design, x, y))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " off the ring differs";
                continue;
            }
            if (pixel == *wxBLACK) ++black;
            else if (pixel == *wxWHITE) ++white;
            else return "pixel " + std::to_string(x) + "," + std::to_string(y) + " of the ring is neither";
        }
    if (black == 0 || white == 0) return "the ring is not dashed black and white";
    return "";
}

TEST_F(DragRepaintTest, TheShownControlIsMarkedAndTheArrowKeysMoveIt) {
    ControlRecord& knob = LayDesign();
    WaitUntilOnServer();
    ClickAt(wxPoint(60, 60), &knob);
    const auto box = [&] { return wxRect(knob.pos_x, knob.pos_y, knob.size_width, knob.size_height); };
    // What the server shows of the design with nothing shown in the panel.
    const auto unmarked = [&] {
        panel->ClearPanel();
        const wxImage design = WholeRepaint();
        panel->ShowControl(&knob);
        return design;
    };
    EXPECT_EQ(MarkProblem(WholeRepaint(), unmarked(), box()), "");

    struct Key {
        const char* name;
        bool shift;
        wxPoint to;
    };
    const Key keys[] = {
        {"Right", false, {41, 40}},
        {"Down", true, {41, 50}},
        {"Left", true, {31, 50}},
        {"Up", false, {31, 49}},
        {"KP_Left", false, {30, 49}},
    };
    const wxSize client = canvas->GetClientSize();
    int pos_x_row = 0;
    while (knob.properties[static_cast<std::size_t>(pos_x_row)].name != "pos_x") ++pos_x_row;
    for (const Key& key : keys) {
        SCOPED_TRACE(std::string(key.shift ? "Shift+" : "") + key.name);
        const int before = paints;
        const wxRect was = DesignPainter::Extent(knob, client);
        TypeServerKey(key.name, key.shift);
        WaitFor("the knob to move", [&] { return wxPoint(knob.pos_x, knob.pos_y) == key.to; });
        EXPECT_EQ(knob.GetProperty("pos_x"), std::to_string(key.to.x)) << "as a drag step writes it";
        EXPECT_EQ(knob.GetProperty("pos_y"), std::to_string(key.to.y));
        EXPECT_EQ(Cell(pos_x_row, 1), std::to_string(key.to.x)) << "the grid follows";
        PaintedSince(before);
        const wxRect places = was.Union(DesignPainter::Extent(knob, client));
        EXPECT_LE(last_update_area, places.GetWidth() * places.GetHeight());
        const wxImage after_key = ServerPixels(canvas);
        EXPECT_EQ(FirstDifference(after_key, WholeRepaint()), "");
        EXPECT_EQ(MarkProblem(after_key, unmarked(), box()), "");
    }

    // A press on empty canvas shows nothing, and the mark goes with it.
    const wxImage design = unmarked();
    ClickAt(wxPoint(400, 400), nullptr);
    EXPECT_EQ(FirstDifference(WholeRepaint(), design), "") << "no mark is left";
    // Nothing shown, nothing moves; the server hands GTK the keys in order,
    // so the click and the key after it come once these are done.
    const wxPoint still(knob.pos_x, knob.pos_y);
    TypeServerKey("Right");
    ControlRecord& box_control = canvas->placed_controls[1];
    ClickAt(wxPoint(160, 160), &box_control);
    TypeServerKey("Right");
    WaitFor("the box to move", [&] { return box_control.pos_x == 151; });
    EXPECT_EQ(wxPoint(knob.pos_x, knob.pos_y), still);
    // Delete works as before: the shown control goes.
    const std::size_t count = canvas->placed_controls.Count();
    TypeServerKey("Delete");
    WaitFor("the box to go", [&] { return canvas->placed_controls.Count() == count - 1; });
    EXPECT_EQ(panel->GetShownRecord(), nullptr);
}

}  // namespace
}  // namespace kw::test
