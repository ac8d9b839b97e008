// The menu commands: each asks for at most one thing and hands the work to
// the design canvas or the About box.
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"
#include "ui/ImageFileDialog.h"

namespace kw {

bool MainFrame::MayDiscardDesign() {
    // Text still in an open cell is part of the design the question is about.
    wxGrid* grid = property_panel->property_grid;
    if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
    if (!design_canvas->HasUngeneratedChanges()) return true;
    // A design lives in memory only: this is the last chance to keep it.
    wxMessageDialog question(this, "Discard the design?", "Knobwright",
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetExtendedMessage(
        "It has changed since the last Generate C++ Code, and Knobwright does not save designs: "
        "the changes will be lost.");
    question.SetOKCancelLabels("Discard", "Cancel");
    return question.ShowModal() == wxID_OK;
}

void MainFrame::OnNew(wxCommandEvent&) {
    if (MayDiscardDesign()) design_canvas->NewDesign();
}

// E&xit closes the frame too, so both ways out ask here.
void MainFrame::OnClose(wxCloseEvent& event) {
    // A close that cannot be refused (the session ends) is never held up.
    if (event.CanVeto() && !MayDiscardDesign()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void MainFrame::OnExit(wxCommandEvent&) { Close(false); }

void MainFrame::OnGenerateCode(wxCommandEvent&) {
    // Save mode only: no overwrite question, and the working directory stays
    // where DefaultControls.xml is read from.
    wxFileDialog dialog(this, "Editor Name? (no extension)", "", "", "any file (*.*)|*.*",
                        wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxString editor_name = dialog.GetFilename();
    const wxString output_path = dialog.GetPath();
    design_canvas->GenerateCode(output_path, editor_name);
}

void MainFrame::OnNewBackground(wxCommandEvent&) {
    ImageFileDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    design_canvas->LoadBackground(dialog.GetPath());
    GrowToShowBackground();
}

void MainFrame::OnInsertControl(wxCommandEvent&) { design_canvas->InsertControl(); }

void MainFrame::OnAbout(wxCommandEvent&) {
    AboutDialog dialog(this, -1);
    dialog.ShowModal();
}

}  // namespace kw
