// The Insert CControl box as GTK really shows it, not answered before it
// opens: where it appears on the screen each time. Run under a window
// manager too (see CMakeLists.txt), which places new windows by its own rules.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <wx/modalhook.h>
#include <wx/timer.h>

#include "AppTestSupport.h"
#include "support/Waiting.h"

namespace kw::test {
namespace {

// Where the X server has the dialog's client area, not where wx believes it
// put it.
wxRect OnScreen(wxDialog* dialog) {
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(static_cast<GtkWidget*>(dialog->GetHandle())), &x, &y);
    return wxRect(wxPoint(x, y), dialog->GetClientSize());
}

// Centred over the canvas as a user sees it: the box covers the canvas's
// centre, its own centre near it. A window manager's title bar shifts the
// client area by its height, hence the margin.
bool CentredOver(const wxRect& box, const wxRect& canvas) {
    const wxPoint want = canvas.GetPosition() + canvas.GetSize() / 2;
    const wxPoint have = box.GetPosition() + box.GetSize() / 2;
    return box.Contains(want) && std::abs(have.x - want.x) <= 4 && std::abs(have.y - want.y) <= 30;
}

// Lets every modal dialog open for real. Once GTK has mapped it, watches
// where it goes until it is centred over the canvas or a generous time has
// passed (a window manager may still move it after the map), notes the last
// place and cancels it.
class PlacementProbe : public wxModalDialogHook {
public:
    explicit PlacementProbe(wxWindow* canvas) : canvas_(canvas) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        Register();
    }
    ~PlacementProbe() override { Unregister(); }
    std::vector<wxRect> seen;

protected:
    int Enter(wxDialog* dialog) override {
        dialog_ = dialog;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        timer_.Start(10);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    void Look() {
        if (!dialog_ || !gtk_widget_get_mapped(static_cast<GtkWidget*>(dialog_->GetHandle()))) return;
        const wxRect box = OnScreen(dialog_);
        if (!CentredOver(box, canvas_->GetScreenRect()) && std::chrono::steady_clock::now() < deadline_) return;
        timer_.Stop();
        seen.push_back(box);
        wxDialog* done = dialog_;
        dialog_ = nullptr;
        done->EndModal(wxID_CANCEL);
    }

    wxWindow* canvas_;
    wxDialog* dialog_ = nullptr;
    wxTimer timer_;
    std::chrono::steady_clock::time_point deadline_;
};

GtkAllocation Allocation(GtkWidget* widget) {
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    return area;
}

// The frame as a user meets it before opening a box: the X server has it
// mapped (under a window manager that is after the manager framed and
// placed it), GTK has laid it out at the size the server gave it, and the
// canvas fills the client area right of the panel at that size, by wx's
// count too, which is what the box is centred by. Until then the canvas's
// place and size are not yet the ones a user sees: the first frame of a
// program under a window manager is shown only once the manager has told
// its frame's size, and sized in steps on the way.
bool LaidOutOnScreen(wxWindow* frame, wxWindow* canvas) {
    auto* top = static_cast<GtkWidget*>(frame->GetHandle());
    auto* view = static_cast<GtkWidget*>(canvas->GetHandle());
    GtkWidget* client = gtk_widget_get_parent(view);
    GdkWindow* window = gtk_widget_get_window(top);
    if (!window || !client || !gtk_widget_get_mapped(view)) return false;
    if (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) return false;
    const GtkAllocation whole = Allocation(top), area = Allocation(client), own = Allocation(view);
    const bool sized_as_the_server_has_it =
        whole.width == gdk_window_get_width(window) && whole.height == gdk_window_get_height(window);
    const bool client_area_to_the_corner = area.x + area.width == whole.width && area.y + area.height == whole.height;
    const bool canvas_fills_the_rest = own.width > 1 && own.height > 1 && own.x + own.width == area.width &&
                                       own.y + own.height == area.height;
    return sized_as_the_server_has_it && client_area_to_the_corner && canvas_fills_the_rest &&
           canvas->GetSize() == wxSize(own.width, own.height);
}

// The waits for the frame (30 s) and for each of the three boxes (20 s) add
// up to less than ctest's limit for the test, so a box that never comes to
// the centre is reported as such rather than as a time-out.
class InsertDialogPlacement : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(WaitFor("the frame laid out on the screen", [this] { return LaidOutOnScreen(frame, &Canvas()); },
                            std::chrono::seconds(30)))
            << "the frame was never laid out on the screen";
    }
};

TEST_F(InsertDialogPlacement, TheBoxOpensCentredOverTheCanvasEveryTime) {
    PlacementProbe probe(&Canvas());
    for (int i = 0; i < 3; ++i) SendMenu(frame, ID_INSERT_CONTROL);
    ASSERT_EQ(probe.seen.size(), 3u);
    const wxRect canvas = Canvas().GetScreenRect();
    for (std::size_t i = 0; i < probe.seen.size(); ++i) {
        const wxRect& box = probe.seen[i];
        EXPECT_TRUE(CentredOver(box, canvas))
            << "box " << i + 1 << " at " << box.x << "," << box.y << " " << box.width << "x" << box.height
            << ", canvas at " << canvas.x << "," << canvas.y << " " << canvas.width << "x" << canvas.height;
    }
    EXPECT_TRUE(Canvas().placed_controls.Empty());
}

}  // namespace
}  // namespace kw::test
