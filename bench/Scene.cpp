/*
 * Builds the window that the measures work on: either the real main frame filled with knobs, or a
 * bare window that paints the same picture at the least cost. Both sides load the same generated
 * PNG files and take knob positions from one formula, so their pictures match. Construction writes
 * missing pictures, builds the window, hooks a paint counter onto the drawing surface and returns
 * once the window is shown and drawn; destruction takes it down. The files sit in a per-process
 * folder that is removed at normal exit.
 */
#include "bench/Scene.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/settings.h>

#include "app/MainFrame.h"
#include "bench/Present.h"
#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"
#include "ui/LogReporter.h"
#include "ui/Pictures.h"

namespace kw::bench {

namespace {

constexpr int kDistinctKnobs = 10;

class Scratch {
public:
    Scratch() {
        std::random_device rd;
        // The process id and a random number keep concurrent runs apart; a memory child process
        // therefore gets its own folder and writes its own pictures.
        path_ = std::filesystem::temp_directory_path() /
                ("knobwright-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

std::string KnobPath(int n) { return (ScratchDir() / ("knob" + std::to_string(n) + ".png")).string(); }

// A round knob with a soft edge: opaque, partly and fully transparent pixels.
wxImage KnobImage(int n) {
    wxImage image(kKnobSize, kKnobSize);
    image.InitAlpha();
    const double c = kKnobSize / 2.0;
    for (int y = 0; y < kKnobSize; ++y)
        for (int x = 0; x < kKnobSize; ++x) {
            const double r = std::hypot(x - c + 0.5, y - c + 0.5);
            // Red tells the pictures apart: 40 for n = 0 up to 220 for n = 9, still within a byte.
            image.SetRGB(x, y, static_cast<unsigned char>(40 + 20 * n),
                         static_cast<unsigned char>(y * 4), static_cast<unsigned char>(x * 4));
            // Alpha climbs by 64 per pixel inward from the rim: 0 at r = c, 64 one pixel in, and
            // capped at 255 about four pixels in.
            image.SetAlpha(x, y, static_cast<unsigned char>(std::clamp((c - r) * 64.0, 0.0, 255.0)));
        }
    return image;
}

// Fills wxImage's packed RGB rows in order, so x must stay the inner loop. The casts wrap modulo
// 256: red is back at 0 at x = 2048.
wxImage BackgroundImage(wxSize canvas) {
    wxImage image(canvas.x, canvas.y);
    unsigned char* p = image.GetData();
    for (int y = 0; y < canvas.y; ++y)
        for (int x = 0; x < canvas.x; ++x) {
            *p++ = static_cast<unsigned char>(x / 8);
            *p++ = static_cast<unsigned char>(y / 5);
            *p++ = static_cast<unsigned char>((x + y) / 11);
        }
    return image;
}

void Save(const wxImage& image, const std::string& path) {
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG)) throw std::runtime_error("cannot write " + path);
}

// Knob 0 ignores the canvas size, so GrabPoint holds for a scene of any size. The others wrap so
// that a whole knob fits, which needs a canvas larger than a knob in both directions; on a roomy
// one, knob 2 lands at (74, 106).
wxPoint KnobPosition(int i, wxSize canvas) {
    if (i == 0) return {100, 100};
    return {(i * 37) % (canvas.x - kKnobSize), (i * 53) % (canvas.y - kKnobSize)};
}

// Each knob as inserting one and picking its image leaves it; knobs of one
// file share the decoded picture, as loads of an unchanged file do.
void PlaceKnobs(DesignCanvas& canvas, int controls, wxSize size) {
    const ControlRecord* type = nullptr;
    for (const auto& entry : canvas.catalogue)
        if (entry->GetControlClass() == "CAnimKnob") type = entry.get();
    if (!type) throw std::runtime_error("the shipped catalogue has no CAnimKnob");
    std::vector<std::shared_ptr<const BitmapPicture>> knobs;
    LogReporter log;
    for (int n = 0; n < kDistinctKnobs; ++n) knobs.push_back(LoadPicture(KnobPath(n), log));
    for (int i = 0; i < controls; ++i) {
        auto record = ControlRecord::CopyOf(*type);
        const wxPoint at = KnobPosition(i, size);
        record->SetProperty("name", "knob" + std::to_string(i));
        record->SetProperty("tag", std::to_string(i));
        record->SetProperty("pos_x", std::to_string(at.x));
        record->SetProperty("pos_y", std::to_string(at.y));
        record->SetProperty("size_width", std::to_string(kKnobSize));
        record->SetProperty("size_height", std::to_string(kKnobSize));
        // Pictures repeat in a cycle, so knob 23 shows picture 3. BareWindow::OnPaint picks by the
        // same remainder.
        const std::size_t n = static_cast<std::size_t>(i % kDistinctKnobs);
        record->SetImagePath("background", KnobPath(static_cast<int>(n)));
        record->SetImageBitmap("background", knobs[n]);
        canvas.placed_controls.Append(std::move(record));
    }
}

// The least a repaint of this picture can cost: bitmaps converted once,
// painted straight into the window where GTK double-buffers it, and a drag
// that only moves knob 0 and repaints only where it was and is.
class BareWindow : public wxWindow {
public:
    BareWindow(wxWindow* parent, int controls, wxSize canvas)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxSUNKEN_BORDER),
          workspace_(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)),
          background_(wxImage(BackgroundPath(canvas), wxBITMAP_TYPE_PNG)),
          size_(canvas) {
        SetClientSize(canvas);
        // wxAutoBufferedPaintDC requires this style; it also stops the background from being
        // erased before each paint.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        for (int n = 0; n < kDistinctKnobs; ++n)
            knobs_.emplace_back(wxImage(KnobPath(n), wxBITMAP_TYPE_PNG));
        for (int i = 0; i < controls; ++i) positions_.push_back(KnobPosition(i, canvas));
        Bind(wxEVT_PAINT, &BareWindow::OnPaint, this);
        // Remembers where in the knob the press fell, so it doesn't jump to the pointer. With the
        // knob at (100, 100), a press at (110, 120) stores (10, 20), and motion to (117, 127) puts
        // it at (107, 107).
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { grab_ = e.GetPosition() - positions_[0]; });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
            if (e.LeftIsDown()) MoveKnob(e.GetPosition() - grab_);
        });
    }

    void MoveKnob(wxPoint to) {
        if (positions_.empty()) return;
        // The old place must be invalidated before the position changes, or the knob's former
        // image would stay behind. Both calls only mark areas; the drawing comes with the next
        // paint event.
        RefreshRect(wxRect(positions_[0], wxSize(kKnobSize, kKnobSize)), false);
        positions_[0] = to;
        RefreshRect(wxRect(positions_[0], wxSize(kKnobSize, kKnobSize)), false);
    }

private:
    // Only the update region is drawn, and only the knobs that reach into it.
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        const wxRegion update = GetUpdateRegion();
        // Clipping limits the full-size rectangle and background below to the invalidated pixels.
        dc.SetDeviceClippingRegion(update);
        dc.SetPen(wxPen(workspace_));
        dc.SetBrush(wxBrush(workspace_));
        dc.DrawRectangle(0, 0, size_.x, size_.y);
        dc.DrawBitmap(background_, 0, 0, false);
        // Index order decides stacking: where knobs overlap, the higher index lies on top.
        for (std::size_t i = 0; i < positions_.size(); ++i)
            if (update.Contains(wxRect(positions_[i], wxSize(kKnobSize, kKnobSize))) != wxOutRegion)
                dc.DrawBitmap(knobs_[i % knobs_.size()], positions_[i], true);
    }

    wxColour workspace_;
    wxBitmap background_;
    std::vector<wxBitmap> knobs_;
    std::vector<wxPoint> positions_;
    wxPoint grab_;
    wxSize size_;
};

}  // namespace

// The size in the name lets backgrounds for several canvases coexist, and lets WritePictures tell
// by the file's existence whether one is already written.
std::string BackgroundPath(wxSize canvas) {
    return (ScratchDir() / ("background-" + std::to_string(canvas.x) + "x" +
                            std::to_string(canvas.y) + ".png"))
        .string();
}

const std::filesystem::path& ScratchDir() {
    // Created on the first call and kept until the program exits, so each path built from it stays
    // valid for the whole run.
    static const Scratch scratch;
    return scratch.path_;
}

void WritePictures(wxSize canvas) {
    static std::once_flag knobs;
    // The knobs don't depend on the canvas, so one writing serves all sizes. If a save throws,
    // call_once leaves the flag unset and the next call tries again.
    std::call_once(knobs, [] {
        for (int n = 0; n < kDistinctKnobs; ++n) Save(KnobImage(n), KnobPath(n));
    });
    if (!std::filesystem::exists(BackgroundPath(canvas)))
        Save(BackgroundImage(canvas), BackgroundPath(canvas));
}

wxPoint GrabPoint(int step) {
    // Even steps give the knob's centre and odd steps a point 7 pixels right and down, so each
    // step moves the pointer while the knob never drifts away.
    const int shift = step % 2 ? 7 : 0;
    return KnobPosition(0, kCanvasSize) + wxPoint(kKnobSize / 2 + shift, kKnobSize / 2 + shift);
}

Scene::Scene(Side side, int controls, wxSize canvas) {
    WritePictures(canvas);
    if (side == Side::kOurs) {
        auto* main = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
        frame = main;
        surface = main->design_canvas;
        main->design_canvas->LoadBackground(BackgroundPath(canvas));
        PlaceKnobs(*main->design_canvas, controls, canvas);
        // The canvas's client area as large as the picture, the panel beside it.
        const wxSize border = surface->GetSize() - surface->GetClientSize();
        frame->SetClientSize(wxSize(PropertyPanel::kWidth + canvas.x, canvas.y) + border);
    } else {
        frame = new wxFrame(nullptr, wxID_ANY, "bare", wxPoint(0, 0), wxDefaultSize);
        surface = new BareWindow(frame, controls, canvas);
        // GetSize includes the sunken border, so the client area keeps the full canvas size.
        frame->SetClientSize(surface->GetSize());
    }
    // Handlers bound later run first, so the count rises before the painting itself, and paints
    // made while settling are counted too. The lambda holds this, so the scene must stay at its
    // address while the window lives.
    surface->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        ++paints;
        event.Skip();  // the window's own painting runs as usual
    });
    ShowAndSettle(frame);
}

// Moves the knob without any pointer event; the repaint is only requested here, as in a drag.
void Scene::MoveBareKnob(wxPoint top_left) {
    auto* bare = dynamic_cast<BareWindow*>(surface);
    if (!bare) throw std::logic_error("only the floor moves its knob by itself");
    bare->MoveKnob(top_left);
}

Scene::~Scene() {
    // Destroy only queues the frame for deletion; the idle pass below deletes it, while the paint
    // counter's scene still exists.
    frame->Destroy();
    // Gone before the next measure starts, not at some later idle time.
    wxTheApp->ProcessIdle();
}

void ShowAndSettle(wxFrame* frame) {
    frame->Show();
    frame->Raise();
    // Showing a window takes several exchanges with the X server: handling one batch of events can
    // send requests whose answers arrive only in a later round.
    for (int i = 0; i < 5; ++i) {
        wxYield();
        WaitForServer();
    }
    // Paints whatever is still invalid right away; the wait after it lets the server finish that
    // drawing before the caller starts to measure.
    frame->Update();
    WaitForServer();
}

}  // namespace kw::bench
