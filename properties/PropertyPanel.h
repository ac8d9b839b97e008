#pragma once
// The strip left of the canvas that shows the selected control: its class,
// its images and its properties, and writes the user's edits into it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <wx/event.h>
#include <wx/panel.h>

class wxButton;
class wxComboBox;
class wxGrid;
class wxGridEvent;
class wxMouseEvent;
class wxStaticText;
class wxTextCtrl;

namespace kw {

class ControlRecord;

// Raised on the panel itself around every change it makes to the shown
// control, CHANGING just before and CHANGED just after, so that whatever
// draws the design can repaint only what the change moved or altered. The
// event's client data is the record. Neither goes on to the panel's parent.
wxDECLARE_EVENT(EVT_SHOWN_CONTROL_CHANGING, wxCommandEvent);
wxDECLARE_EVENT(EVT_SHOWN_CONTROL_CHANGED, wxCommandEvent);

class PropertyPanel : public wxPanel {
public:
    PropertyPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  long style, const wxString& name);

    // The record stays owned by the design; the canvas clears the panel
    // before it destroys a record the panel shows.
    void ShowControl(ControlRecord* record);
    void RefreshValues();
    void ClearPanel();
    ControlRecord* GetShownRecord() const { return shown_record; }

    // The grid's rows while nothing or a small record is shown; a record
    // with more properties gets one row per property.
    static constexpr int kMinimumRows = 17;
    // The panel's width, which the frame keeps whatever its own size: the
    // panel's rows are laid out from it.
    static constexpr int kWidth = 200;

    // Child windows, owned by the panel as wx children.
    wxStaticText* title_label = nullptr;
    wxStaticText* image_label = nullptr;
    wxComboBox* image_chooser = nullptr;
    wxTextCtrl* image_path_field = nullptr;
    wxButton* browse_button = nullptr;
    wxGrid* property_grid = nullptr;

private:
    void OnCellChange(wxGridEvent& event);
    void OnImageSelected(wxCommandEvent& event);
    void OnChooseImage(wxCommandEvent& event);
    void OnImagePathEnter(wxCommandEvent& event);

    void CreateGrid();
    void ResizeGrid(std::size_t property_count);
    void WriteValues();
    void FillImageChooser();
    // The path field is narrower than most paths: it shows their end, where
    // the file name is, and the whole path as its tooltip.
    void ShowImagePath(const wxString& path);
    // The tooltip of the row under the pointer, for names and values wider
    // than their column.
    void OnGridMotion(wxMouseEvent& event);
    void ShowRowTip();
    // The row the pointer was last seen over, or wxNOT_FOUND.
    int tip_row_ = wxNOT_FOUND;
    // The name of the slot behind the chooser's selection: entry k shows
    // slot k, so the record gives the exact bytes of the name.
    std::optional<std::string> SelectedImageName() const;
    // Makes the change to the shown record between the two events above.
    void ChangeShown(const std::function<void()>& change);
    void RaiseAboutShown(wxEventType type);

    ControlRecord* shown_record = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
