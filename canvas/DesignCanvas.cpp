#include "canvas/DesignCanvas.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "model/Catalogue.h"
#include "properties/PropertyPanel.h"
#include "ui/FailureBox.h"

namespace kw {

wxBEGIN_EVENT_TABLE(DesignCanvas, wxPanel)
    EVT_MOUSE_EVENTS(DesignCanvas::OnMouse)
    EVT_PAINT(DesignCanvas::OnPaint)
    EVT_ERASE_BACKGROUND(DesignCanvas::OnEraseBackground)
    EVT_KEY_UP(DesignCanvas::OnKeyUp)
wxEND_EVENT_TABLE()

DesignCanvas::DesignCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name,
                           PropertyPanel* panel)
    : wxPanel(parent, id, pos, size, style, name),
      property_panel(panel),
      painter_(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    WindowReporter reporter(this);
    LoadCatalogue(catalogue, reporter);
}

DesignCanvas::~DesignCanvas() = default;

void DesignCanvas::Render(wxDC& dc) {
    painter_.PaintDesign(dc, GetClientSize(), has_background ? &background_image : nullptr,
                         placed_controls);
}

void DesignCanvas::OnPaint(wxPaintEvent&) {
    // One frame buffer of the client size, kept between paints. Only the
    // update region is drawn into it: a drag step invalidates just where its
    // control was and is, and on a large design the rest is most of the cost.
    const wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1) {
        wxPaintDC nothing_to_draw(this);
        return;
    }
    if (!frame_buffer_.IsOk() || frame_buffer_.GetSize() != client) frame_buffer_.Create(client);
    wxBufferedPaintDC dc(this, frame_buffer_);
    const wxRegion update = GetUpdateRegion();
    painter_.PaintDesign(dc, client, has_background ? &background_image : nullptr, placed_controls,
                         &update);
}

void DesignCanvas::RefreshControl(const ControlRecord& record) {
    const wxRect extent = DesignPainter::Extent(record, GetClientSize());
    if (!extent.IsEmpty()) RefreshRect(extent, false);
}

void DesignCanvas::MoveDragged(wxPoint to) {
    ControlRecord& record = placed_controls[drag_index];
    // Where it was and where it is now; whatever lies under or over either
    // is drawn again from the design.
    RefreshControl(record);
    record.DragTo(to.x, to.y);
    RefreshControl(record);
}

// Every invalidated pixel is painted from the frame buffer, so erasing
// first would only flicker.
void DesignCanvas::OnEraseBackground(wxEraseEvent&) {}

void DesignCanvas::PressAt(int x, int y) {
    // The Delete key has to reach the canvas after a press on it.
    SetFocus();
    for (std::size_t i = 0; i < placed_controls.Count(); ++i) {
        ControlRecord& record = placed_controls[i];
        if (!record.Contains(x, y)) continue;
        record.BeginDrag(x, y);
        drag_point_ = wxPoint(x, y);
        drag_index = i;
        dragging = true;
        if (property_panel) property_panel->ShowControl(&record);
        return;
    }
    if (property_panel) property_panel->ClearPanel();
}

void DesignCanvas::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        PressAt(at.x, at.y);
    } else if (event.LeftIsDown() && dragging) {
        if (drag_index < placed_controls.Count()) {
            MoveDragged(at);
            drag_point_ = at;
            if (property_panel) property_panel->RefreshValues();
        }
    } else if (event.GetEventType() == wxEVT_LEFT_UP) {
        // A release where the pointer already was moves nothing, so a click
        // leaves the position texts as they were.
        if (dragging && at != drag_point_ && drag_index < placed_controls.Count()) MoveDragged(at);
        if (property_panel) property_panel->RefreshValues();
        dragging = false;
    }
    event.Skip();
}

void DesignCanvas::OnKeyUp(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_DELETE || !property_panel) {
        event.Skip();
        return;
    }
    const std::optional<std::size_t> index =
        placed_controls.IndexOf(property_panel->GetShownRecord());
    if (!index) return;
    property_panel->ClearPanel();
    // The drag ends with its control; left running, it would go on with
    // whichever control moves up into the freed place.
    if (*index == drag_index) dragging = false;
    RefreshControl(placed_controls[*index]);
    placed_controls.Remove(*index);
}

DesignSnapshot DesignCanvas::Snapshot() const {
    return DesignSnapshot(placed_controls, has_background ? background_id_ : 0);
}

bool DesignCanvas::HasUngeneratedChanges() const {
    const DesignSnapshot now = Snapshot();
    return !now.Empty() && now != generated_;
}

void DesignCanvas::NewDesign() {
    has_background = false;
    background_image = wxImage();
    background_path_.clear();
    placed_controls.Clear();
    bitmap_names.clear();
    generated_ = DesignSnapshot();
    // No control is left that a drag could still move.
    dragging = false;
    if (property_panel) property_panel->ClearPanel();
    Refresh();
}

}  // namespace kw
