#pragma once
// The program's only top-level window: the menus, the property panel in a
// column of fixed width on the left and the design canvas beside it.
#include <memory>

#include <wx/frame.h>

class wxFileConfig;
class wxFileHistory;
class wxMenu;
class wxMenuBar;

namespace kw {

class DesignCanvas;
class PropertyPanel;

class MainFrame : public wxFrame {
public:
    MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    // The panel asks its parent to repaint after an edit; the canvas must
    // show the change too.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // Opens the design in the file without asking first (the command line
    // does this before anything could change); true when it is open.
    bool OpenDesignFile(const wxString& path);

    // Owned by the frame (as its menu bar and child windows).
    wxMenuBar* menu_bar = nullptr;
    PropertyPanel* property_panel = nullptr;
    DesignCanvas* design_canvas = nullptr;

private:
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnGenerateCode(wxCommandEvent& event);
    void OnNewBackground(wxCommandEvent& event);
    void OnInsertControl(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    // Grows the frame until the canvas shows the whole background, within
    // the work area of the display the frame is on; never shrinks it.
    void GrowToShowBackground();

    // Asks "Save changes to NAME?" before a design with unsaved changes is
    // closed, and saves it when told to; true when it may go.
    bool MayCloseDesign();
    // Save and Save As; true when the design is saved.
    bool Save();
    bool SaveAs();
    // The design's file name, or "Untitled".
    wxString DesignName() const;
    // The title names the design and marks unsaved changes with a *.
    void UpdateTitle();
    // The recent designs, kept in the program's settings.
    void RememberDesign(const wxString& path);
    void StoreRecentDesigns();

    std::unique_ptr<wxFileConfig> settings_;
    std::unique_ptr<wxFileHistory> recent_designs_;
    wxMenu* recent_menu_ = nullptr;  // owned by the File menu

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
