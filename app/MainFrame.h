#pragma once
// The program's only top-level window: the menus, the property panel in a
// column of fixed width on the left and the design canvas beside it.
#include <wx/frame.h>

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

    // Owned by the frame (as its menu bar and child windows).
    wxMenuBar* menu_bar = nullptr;
    PropertyPanel* property_panel = nullptr;
    DesignCanvas* design_canvas = nullptr;

private:
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnGenerateCode(wxCommandEvent& event);
    void OnNewBackground(wxCommandEvent& event);
    void OnInsertControl(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    // Grows the frame until the canvas shows the whole background, within
    // the work area of the display the frame is on; never shrinks it.
    void GrowToShowBackground();

    // Asks before a design with work not yet generated is thrown away; true
    // when it may go.
    bool MayDiscardDesign();

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
