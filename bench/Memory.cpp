// Peak memory of the 1,000-knob picture, each side in a process of its own
// (this program started again with kMemoryChildFlag) so that no other
// measure's allocations count: the growth of the peak resident set from a
// running wx program with no window yet to the picture shown and dragged.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>

#include "app/MainFrame.h"
#include "bench/Measures.h"
#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"

namespace kw::bench {

namespace {

constexpr int kControls = 1000;
constexpr int kSteps = 10;

long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// GTK, its theme and the X connection are up before the baseline.
void WarmUp() {
    auto* warm_up = new wxFrame(nullptr, wxID_ANY, "warm-up", wxPoint(0, 0), wxSize(200, 100));
    ShowAndSettle(warm_up);
    warm_up->Destroy();
    wxTheApp->ProcessIdle();
}

// Resets the peak to the current set and returns that set, in KiB.
long Baseline() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS");
}

void PrintGrowth(long baseline) {
    std::printf("%ld\n", (StatusKiB("VmHWM") - baseline) * 1024);
    std::fflush(stdout);
}

// The least a wx program can hold for a picture on the screen: one bitmap,
// converted from the decoded picture, which goes at once; the window paints
// it where it is invalidated.
class OneBitmap : public wxFrame {
public:
    OneBitmap() : wxFrame(nullptr, wxID_ANY, "bare", wxPoint(0, 0), wxSize(700, 500)) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            if (bitmap_.IsOk()) dc.DrawBitmap(bitmap_, 0, 0, false);
        });
    }
    void Take(const std::string& path) {
        bitmap_ = wxBitmap(wxImage(path, wxBITMAP_TYPE_PNG));
        SetClientSize(bitmap_.GetSize());
        Refresh();
    }

private:
    wxBitmap bitmap_;
};

}  // namespace

int RunMemoryChild(Side side) {
    WarmUp();
    WritePictures();
    const long baseline = Baseline();
    {
        Scene scene(side, kControls);
        Drag(scene, kSteps);
    }
    PrintGrowth(baseline);
    return 0;
}

int RunBackgroundMemoryChild(Side side) {
    WarmUp();
    WritePictures(kLargeCanvasSize);
    const std::string path = BackgroundPath(kLargeCanvasSize);
    // The program as it starts, its window not yet grown for the picture.
    wxFrame* frame = nullptr;
    if (side == Side::kOurs) frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
    else frame = new OneBitmap;
    ShowAndSettle(frame);
    const long baseline = Baseline();
    if (side == Side::kOurs) {
        auto* main = static_cast<MainFrame*>(frame);
        main->design_canvas->LoadBackground(path);
        // As Insert > New Background grows the window to show the picture.
        const wxSize border = main->design_canvas->GetSize() - main->design_canvas->GetClientSize();
        main->SetClientSize(main->property_panel->GetSize().x + kLargeCanvasSize.x + border.x,
                            kLargeCanvasSize.y + border.y);
    } else {
        static_cast<OneBitmap*>(frame)->Take(path);
    }
    ShowAndSettle(frame);
    PrintGrowth(baseline);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return 0;
}

namespace {

double ChildMiB(const char* flag, Side side) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string which = side == Side::kOurs ? "ours" : "floor";
    const ChildOutput out = RunChild(self, {flag + which}, false);
    return std::stod(out.text) / (1024.0 * 1024.0);
}

}  // namespace

double PeakMiB(Side side) { return ChildMiB(kMemoryChildFlag, side); }

double BackgroundMiB(Side side) { return ChildMiB(kBackgroundMemoryChildFlag, side); }

}  // namespace kw::bench
