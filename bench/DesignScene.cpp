/*
 * Builds the two windows whose repaints are compared: a real canvas with its property panel, and a
 * bare window drawing a like picture at little cost. Both read the same PNG files and take
 * positions from ControlPosition, so they show the same layout. A constructor shows its frame and
 * lets it settle. After that each Step moves control 0, forces the paint with Update and calls
 * WaitForServer before returning. On the real canvas, Press comes before the first Step, to send
 * the button-down that the motions follow.
 */
#include "bench/DesignScene.h"

#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "bench/Fixtures.h"
#include "bench/Present.h"
#include "canvas/DesignCanvas.h"
#include "model/ImageFiles.h"
#include "properties/PropertyPanel.h"

namespace kw::bench {

namespace {

// Makes a strip of frames stacked downwards. Red differs by strip and green by frame, so a wrong
// file or frame would show.
wxImage StripImage(int n) {
    wxImage image(kStripSize, kStripSize * kStripFrames);
    image.InitAlpha();
    const double c = kStripSize / 2.0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < kStripSize; ++x) {
            const int frame = y / kStripSize;
            // The half pixel measures from pixel centres and keeps the knob symmetric: in a
            // 64-pixel frame, columns 31 and 32 lie at -0.5 and 0.5.
            const double dx = x - c + 0.5;
            const double dy = y % kStripSize - c + 0.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            image.SetRGB(x, y, static_cast<unsigned char>(40 + 20 * n),
                         static_cast<unsigned char>(60 * frame), static_cast<unsigned char>(x * 4));
            // A round knob with a soft edge: opaque, partly and fully transparent pixels.
            const double a = std::clamp((c - r) * 64.0, 0.0, 255.0);
            // The edge fades over about four pixels: alpha is 0 at the rim, 128 two pixels inside
            // it and 255 from four pixels on.
            image.SetAlpha(x, y, static_cast<unsigned char>(a));
        }
    }
    return image;
}

wxImage BackgroundImage() {
    wxImage image(kCanvasWidth, kCanvasHeight);
    // Pixels lie row by row, three bytes each without gaps, so y must be the outer loop.
    unsigned char* p = image.GetData();
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            *p++ = static_cast<unsigned char>(x / 8);
            *p++ = static_cast<unsigned char>(y / 5);
            *p++ = static_cast<unsigned char>((x + y) / 11);
        }
    return image;
}

// Needs the PNG handler registered beforehand.
void Save(const wxImage& image, const std::string& path) {
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG)) throw std::runtime_error("cannot write " + path);
}

// The middle of control 0, shifted 7 pixels both ways on odd steps. Consecutive steps therefore
// always differ, and no motion is an empty one.
wxPoint GrabPoint(unsigned step) {
    const wxPoint p = ControlPosition(0);
    const int shift = step % 2 ? 7 : 0;
    return {p.x + kStripSize / 2 + shift, p.y + kStripSize / 2 + shift};
}

wxFrame* MakeFrame(const wxString& title, const wxPoint& at) {
    return new wxFrame(nullptr, wxID_ANY, title, at, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
}

}  // namespace

// The files are written on the first call only; later scenes reuse them.
const SceneFiles& Files() {
    static const SceneFiles files = [] {
        SceneFiles f;
        f.background = (ScratchDir() / "background.png").string();
        Save(BackgroundImage(), f.background);
        for (int n = 0; n < kDistinctStrips; ++n) {
            f.strips.push_back((ScratchDir() / ("knob" + std::to_string(n) + ".png")).string());
            Save(StripImage(n), f.strips.back());
        }
        return f;
    }();
    return files;
}

// Control 0, the one dragged, has a fixed place. The others are scattered the same way on each
// run, and the remainder keeps a whole frame inside the canvas.
wxPoint ControlPosition(int i) {
    if (i == 0) return {100, 100};
    return {(i * 37) % (kCanvasWidth - kStripSize), (i * 53) % (kCanvasHeight - kStripSize)};
}

// Events for a new window arrive in several batches, so the loop runs a few times. Otherwise late
// first paints would fall into the first timed step.
void ShowAndSettle(wxFrame* frame) {
    frame->Show();
    frame->Raise();
    for (int i = 0; i < 5; ++i) {
        wxYield();
        WaitForServer();
    }
    frame->Update();
    WaitForServer();
}

DesignScene::DesignScene(int controls) {
    frame = MakeFrame("drag", wxPoint(0, 0));
    panel = new PropertyPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, kCanvasHeight),
                              wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel");
    canvas = new DesignCanvas(frame, wxID_ANY, wxPoint(200, 0), wxSize(kCanvasWidth, kCanvasHeight),
                              wxSUNKEN_BORDER | wxCLIP_CHILDREN, "panel", panel);
    // The size given above includes the sunken border; this makes the drawing area itself the full
    // size. The frame is then fitted around the outer size.
    canvas->SetClientSize(kCanvasWidth, kCanvasHeight);
    frame->SetClientSize(200 + canvas->GetSize().x, canvas->GetSize().y);
    // Skip passes the event on to the canvas's own painting; without it, counting would replace
    // the paint. Paints during settling are counted too, so compare differences.
    canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        ++paints_;
        event.Skip();
    });

    const SceneFiles& files = Files();
    canvas->LoadBackground(files.background);
    AddControls(controls);
    ShowAndSettle(frame);
}

void DesignScene::AddControls(int controls) {
    const SceneFiles& files = Files();
    RecordingReporter reporter;  // the strips are small
    // Numbering continues from the controls already placed: adding 50 to 100 makes knob100 to
    // knob149, with their own positions.
    for (int i = static_cast<int>(canvas->placed_controls.Count()); controls-- > 0; ++i) {
        auto record = std::make_unique<ControlRecord>("CAnimKnob");
        for (const char* p : {"name", "pos_x", "pos_y", "size_width", "size_height", "tag",
                              "transparent", "default_value"})
            record->AddProperty(p);
        record->AddImage("handle");
        record->HasGUIImage = true;
        record->NumStacked = kStripFrames;
        const std::string& path = files.strips[static_cast<std::size_t>(i % kDistinctStrips)];
        record->SetImagePath("handle", path);
        record->SetImageBitmap("handle", LoadImageFile(path, reporter));
        record->SetProperty("name", "knob" + std::to_string(i));
        record->SetProperty("size_width", std::to_string(kStripSize));
        record->SetProperty("size_height", std::to_string(kStripSize));
        const wxPoint at = ControlPosition(i);
        record->SetProperty("pos_x", std::to_string(at.x));
        record->SetProperty("pos_y", std::to_string(at.y));
        canvas->placed_controls.Append(std::move(record));
    }
    canvas->Refresh();
}

// Destroy lets wx delete the frame once pending events are dealt with; panel and canvas go with it
// as its children.
DesignScene::~DesignScene() { frame->Destroy(); }

// Uses the current step_ without advancing it, so the first motion afterwards lands 7 pixels away
// from the press.
void DesignScene::Press() {
    const wxPoint p = GrabPoint(step_);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(p);
    down.SetLeftDown(true);
    down.SetEventObject(canvas);
    canvas->HandleWindowEvent(down);
    frame->Update();
    WaitForServer();
}

void DesignScene::Step() {
    ++step_;
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(GrabPoint(step_));
    // A made-up event carries no button state of its own, and wx counts a motion as dragging only
    // with a button down.
    motion.SetLeftDown(true);
    motion.SetEventObject(canvas);
    canvas->HandleWindowEvent(motion);
    frame->Update();
    WaitForServer();
}

// The least a repaint of this picture can cost: bitmaps converted once,
// one buffer, no records, no panel.
class FloorScene::Window : public wxWindow {
public:
    Window(wxWindow* parent, int controls)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(kCanvasWidth, kCanvasHeight),
                   wxSUNKEN_BORDER),
          workspace_(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)) {
        SetClientSize(kCanvasWidth, kCanvasHeight);
        // Stops wx from clearing the window before each paint; OnPaint covers the whole area
        // itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        const SceneFiles& files = Files();
        background_ = wxBitmap(wxImage(files.background, wxBITMAP_TYPE_PNG));
        for (const std::string& strip : files.strips) {
            const wxImage image(strip, wxBITMAP_TYPE_PNG);
            // Keeps only the top frame, since OnPaint draws each bitmap whole.
            strips_.emplace_back(image.GetSubImage(wxRect(0, 0, kStripSize, kStripSize)));
        }
        for (int i = 0; i < controls; ++i) positions_.push_back(ControlPosition(i));
        buffer_.Create(kCanvasWidth, kCanvasHeight);
        Bind(wxEVT_PAINT, &Window::OnPaint, this);
    }
    // Takes the top left corner and repaints nothing; Step calls Refresh afterwards.
    void MoveFirst(const wxPoint& to) {
        if (!positions_.empty()) positions_[0] = to;
    }
    int paints = 0;

private:
    void OnPaint(wxPaintEvent&) {
        ++paints;
        // Drawing goes into buffer_ and reaches the window when dc is destroyed at the end of the
        // function.
        wxBufferedPaintDC dc(this, buffer_);
        dc.SetPen(wxPen(workspace_, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(workspace_, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, kCanvasWidth, kCanvasHeight);
        dc.DrawBitmap(background_, 0, 0, false);
        for (std::size_t i = 0; i < positions_.size(); ++i)
            dc.DrawBitmap(strips_[i % strips_.size()], positions_[i], true);
    }

    wxColour workspace_;
    wxBitmap background_;
    std::vector<wxBitmap> strips_;
    std::vector<wxPoint> positions_;
    // Created once in the constructor, so that no paint has to allocate it.
    wxBitmap buffer_;
};

FloorScene::FloorScene(int controls) {
    frame = MakeFrame("floor", wxPoint(1900, 0));
    window_ = new Window(frame, controls);
    frame->SetClientSize(window_->GetSize());
    ShowAndSettle(frame);
}

FloorScene::~FloorScene() { frame->Destroy(); }

int FloorScene::Paints() const { return window_->paints; }

void FloorScene::Step() {
    ++step_;
    const wxPoint grab = GrabPoint(step_);
    // GrabPoint gives the knob's middle, so half a frame is taken off: control 0 alternates
    // between (107, 107) on odd steps and (100, 100) on even ones.
    window_->MoveFirst({grab.x - kStripSize / 2, grab.y - kStripSize / 2});
    window_->Refresh();
    frame->Update();
    WaitForServer();
}

}  // namespace kw::bench
