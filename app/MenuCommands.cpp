// The menu commands: each asks for at most one thing and hands the work to
// the design canvas or the About box.
#include <wx/filedlg.h>

#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "canvas/DesignCanvas.h"
#include "ui/ImageFileDialog.h"

namespace kw {

void MainFrame::OnNew(wxCommandEvent&) { design_canvas->NewDesign(); }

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
