#pragma once
// The design document and its window: background picture, catalogue, placed
// controls and bitmap names; painting, dragging, the Delete key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "canvas/DesignPainter.h"
#include "model/ControlList.h"
#include "model/DesignPlaces.h"
#include "model/DesignSnapshot.h"

namespace kw {

class PropertyPanel;

class DesignCanvas : public wxPanel {
public:
    DesignCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name, PropertyPanel* panel);
    ~DesignCanvas() override;

    void NewDesign();
    void InsertControl();
    void LoadBackground(wxString path);
    void GenerateCode(wxString output_path, wxString editor_name);

    // Replaces the design with the one in the file, only once the file was
    // read whole and without fault; otherwise says why and keeps the design.
    // Pictures that are missing and types that changed are told once each
    // afterwards. True when the design was replaced.
    bool OpenDesign(const std::string& path);
    // Writes the design to the file, safely; true when it is saved there.
    bool SaveDesign(const std::string& path);
    // The file the design was last opened from or saved to; empty for one
    // that never was.
    const std::string& DesignPath() const { return design_path_; }

    // True when the design differs from what it was when it was last saved
    // or opened (or, for a new one, from the empty design): closing it would
    // lose work.
    bool HasUnsavedChanges() const;

    // The design, read by the code generator and saved as a design file. The background
    // is kept only as the bitmap the canvas draws.
    wxBitmap background_image;
    bool has_background = false;
    // The background's file as the user chose it (the generated source names
    // it), and where the last Generate wrote the editor.
    DesignPlaces places;
    PropertyPanel* property_panel = nullptr;
    ControlCatalogue catalogue;
    ControlList placed_controls;
    std::vector<std::string> bitmap_names;
    bool dragging = false;
    std::size_t drag_index = 0;

private:
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void PressAt(int x, int y);
    // The control the panel shows, when it is one of the design's.
    ControlRecord* Shown() const;
    // Shows the record in the panel (none: clears it), moving the mark.
    void Show(ControlRecord* record);
    // An edit in the panel repaints where the control was and is, and
    // nothing when it changed nothing drawn.
    void OnShownChanging(wxCommandEvent& event);
    void OnShownChanged(wxCommandEvent& event);
    // Invalidates the pixels the record is drawn on, for the next paint.
    void RefreshControl(const ControlRecord& record);
    void MoveDragged(wxPoint to);

    // Where the pointer was last seen during the drag: GTK may drop the
    // last motions before a release, which then has to finish the move.
    wxPoint drag_point_;

    DesignSnapshot Snapshot() const;
    // Tells one background picture from the next, for the snapshots.
    std::uint64_t background_id_ = 0;
    std::uint64_t backgrounds_taken_ = 0;
    // The design as it was last saved or opened.
    DesignSnapshot saved_;
    std::string design_path_;
    // The design is now the one of that file, as it was read or written.
    void TakeAsSaved(const std::string& path);

    DesignPainter painter_;
    // The edited control as it was drawn before the panel's change.
    DesignPainter::Look look_before_edit_;
    wxRect extent_before_edit_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
