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
    EVT_KEY_DOWN(DesignCanvas::OnKeyDown)
wxEND_EVENT_TABLE()

DesignCanvas::DesignCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name,
                           PropertyPanel* panel)
    : wxPanel(parent, id, pos, size, style, name),
      property_panel(panel),
      painter_(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    // Every pixel is painted by OnPaint: nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (panel) {
        panel->Bind(EVT_SHOWN_CONTROL_CHANGING, &DesignCanvas::OnShownChanging, this);
        panel->Bind(EVT_SHOWN_CONTROL_CHANGED, &DesignCanvas::OnShownChanged, this);
    }
    WindowReporter reporter(this);
    LoadCatalogue(catalogue, reporter);
}

DesignCanvas::~DesignCanvas() = default;

void DesignCanvas::OnPaint(wxPaintEvent&) {
    // Only the update region is drawn: a drag step invalidates just where
    // its control was and is, and on a large design the rest is most of the
    // cost. Where the platform buffers the window itself (GTK does), the
    // paint draws into that buffer: no second one is kept here.
    const wxSize client = GetClientSize();
    wxAutoBufferedPaintDC dc(this);
    if (client.x < 1 || client.y < 1) return;
    const wxRegion update = GetUpdateRegion();
    painter_.PaintDesign(dc, client, has_background ? &background_image : nullptr, placed_controls,
                         &update, Shown());
}

ControlRecord* DesignCanvas::Shown() const {
    if (!property_panel) return nullptr;
    ControlRecord* shown = property_panel->GetShownRecord();
    return placed_controls.IndexOf(shown) ? shown : nullptr;
}

void DesignCanvas::Show(ControlRecord* record) {
    if (!property_panel) return;
    if (const ControlRecord* was = Shown()) RefreshControl(*was);
    if (record) {
        property_panel->ShowControl(record);
        RefreshControl(*record);
    } else {
        property_panel->ClearPanel();
    }
}

void DesignCanvas::OnShownChanging(wxCommandEvent& event) {
    const auto* record = static_cast<const ControlRecord*>(event.GetClientData());
    if (!record) return;
    look_before_edit_ = DesignPainter::LookOf(*record);
    extent_before_edit_ = DesignPainter::Extent(*record, GetClientSize());
}

void DesignCanvas::OnShownChanged(wxCommandEvent& event) {
    const auto* record = static_cast<const ControlRecord*>(event.GetClientData());
    if (!record || DesignPainter::LookOf(*record) == look_before_edit_) return;
    if (!extent_before_edit_.IsEmpty()) RefreshRect(extent_before_edit_, false);
    RefreshControl(*record);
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
        Show(&record);
        return;
    }
    Show(nullptr);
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

void DesignCanvas::OnKeyDown(wxKeyEvent& event) {
    // The arrow keys move the shown control as a drag step would, one
    // pixel at a time, ten with Shift.
    int dx = 0, dy = 0;
    switch (event.GetKeyCode()) {
        case WXK_LEFT: case WXK_NUMPAD_LEFT: dx = -1; break;
        case WXK_RIGHT: case WXK_NUMPAD_RIGHT: dx = 1; break;
        case WXK_UP: case WXK_NUMPAD_UP: dy = -1; break;
        case WXK_DOWN: case WXK_NUMPAD_DOWN: dy = 1; break;
        default: event.Skip(); return;
    }
    ControlRecord* shown = Shown();
    if (!shown) return;
    const int step = event.ShiftDown() ? 10 : 1;
    RefreshControl(*shown);
    shown->MoveBy(dx * step, dy * step);
    RefreshControl(*shown);
    property_panel->RefreshValues();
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
    return DesignSnapshot(placed_controls, has_background ? background_id_ : 0, places);
}

bool DesignCanvas::HasUnsavedChanges() const {
    return !saved_.Matches(placed_controls, has_background ? background_id_ : 0, places);
}

void DesignCanvas::NewDesign() {
    has_background = false;
    background_image = wxBitmap();
    placed_controls.Clear();
    bitmap_names.clear();
    places = DesignPlaces();
    saved_ = DesignSnapshot();
    // The picture dialogs stay where the last picture was: a new design is
    // mostly made from the same skin.
    design_path_.clear();
    // No control is left that a drag could still move.
    dragging = false;
    if (property_panel) property_panel->ClearPanel();
    Refresh();
}

}  // namespace kw
