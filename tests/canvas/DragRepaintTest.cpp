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
        canvas = new DesignCanvas(frame, wxID_ANY, wxPoint(200, 0), wxSize(500, 470),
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

    int paints = 0;
    int last_update_area = 0;  // in pixels
};

TEST_F(DragRepaintTest, EachDragStepLeavesOnTheServerWhatAWholeRepaintShows) {
    // A background smaller than the canvas, so that a drag crosses its edge
    // into the bare workspace.
    canvas->background_image = MakeImage(300, 220, [](int x, int y) {
        return Rgba{static_cast<unsigned char>(x % 256), static_cast<unsigned char>(y),
                    static_cast<unsigned char>((x + y) % 200)};
    });
    canvas->has_background = true;
    // A knob with soft and see-through pixels, an opaque one (a box under
    // its picture), and two plain boxes that overlap.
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
    // Inserted last, so drawn over the others wherever it goes.
    ControlRecord& dragged = Place(1, 40, 40, 40, 40);
    dragged.SetImageBitmap("knob", PictureOf(knob));

    WaitFor("the canvas on the server", [&] {
        return canvas->IsShownOnScreen() && canvas->GTKGetDrawingWindow() &&
               gdk_window_is_viewable(canvas->GTKGetDrawingWindow()) &&
               ServerOrigin() == canvas->ClientToScreen(wxPoint(0, 0));
    });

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

}  // namespace
}  // namespace kw::test
