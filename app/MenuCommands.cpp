// The menu commands: each asks for at most one thing and hands the work to
// the design canvas or the About box; and the question before a design with
// unsaved changes is closed.
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "app/MenuIds.h"
#include "app/Settings.h"
#include "canvas/DesignCanvas.h"
#include "design/DesignFile.h"
#include "design/DesignPaths.h"
#include "model/WxText.h"
#include "properties/PropertyPanel.h"
#include "ui/ImageFileDialog.h"

namespace kw {

namespace {

const wxString kDesignFiles =
    "Knobwright designs (*.knobwright)|*.knobwright|any file (*.*)|*.*";

wxString FolderInWx(const std::string& path) { return path.empty() ? wxString() : PathToWx(FolderOf(path)); }

}  // namespace

wxString MainFrame::DesignName() const {
    const std::string& path = design_canvas->DesignPath();
    return path.empty() ? wxString("Untitled") : PathToWx(FileNameOf(path));
}

void MainFrame::UpdateTitle() {
    const bool changed = design_canvas->HasUnsavedChanges();
    // A new design nobody has touched is just the program.
    const wxString title = design_canvas->DesignPath().empty() && !changed
                               ? wxString("Knobwright")
                               : (changed ? "*" : "") + DesignName() + " - Knobwright";
    if (GetTitle() != title) SetTitle(title);
}

void MainFrame::OnIdle(wxIdleEvent& event) {
    // Every kind of edit ends in an idle moment: the title follows them all
    // without each edit having to say so.
    if (design_canvas) UpdateTitle();
    event.Skip();
}

bool MainFrame::MayCloseDesign() {
    // Text still in an open cell is part of the design the question is about.
    wxGrid* grid = property_panel->property_grid;
    if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
    if (!design_canvas->HasUnsavedChanges()) return true;
    wxMessageDialog question(this, "Save changes to " + DesignName() + "?", "Knobwright",
                             wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetExtendedMessage(design_canvas->DesignPath().empty()
                                    ? "The design has never been saved. If you discard it, it is lost."
                                    : "If you discard them, the changes since the design was last saved are lost.");
    question.SetYesNoCancelLabels("Save", "Discard", "Cancel");
    switch (question.ShowModal()) {
        case wxID_YES: return Save();
        case wxID_NO: return true;
        default: return false;
    }
}

void MainFrame::RememberDesign(const wxString& path) {
    recent_designs_->AddFileToHistory(path);
    StoreRecentDesigns();
}

void MainFrame::StoreRecentDesigns() {
    settings_->DeleteGroup("/RecentDesigns");
    settings_->SetPath("/RecentDesigns");
    recent_designs_->Save(*settings_);
    settings_->SetPath("/");
    StoreSettings(*settings_);
    menu_bar->Enable(ID_FILE_OPEN_RECENT, recent_designs_->GetCount() > 0);
}

bool MainFrame::OpenDesignFile(const wxString& path) {
    if (!design_canvas->OpenDesign(PathFromWx(path))) return false;
    // As when the background is chosen: the design is seen whole.
    GrowToShowBackground();
    RememberDesign(PathToWx(design_canvas->DesignPath()));
    UpdateTitle();
    return true;
}

bool MainFrame::Save() {
    if (design_canvas->DesignPath().empty()) return SaveAs();
    // Text still in an open cell is saved with the rest.
    wxGrid* grid = property_panel->property_grid;
    if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
    if (!design_canvas->SaveDesign(design_canvas->DesignPath())) return false;
    RememberDesign(PathToWx(design_canvas->DesignPath()));
    UpdateTitle();
    return true;
}

bool MainFrame::SaveAs() {
    wxGrid* grid = property_panel->property_grid;
    if (grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
    const std::string& path = design_canvas->DesignPath();
    // A new design is saved beside its background, as the sample skin's is.
    const wxString folder = FolderInWx(path.empty() ? design_canvas->places.background : path);
    const wxString name = path.empty() ? wxString("Untitled") + kDesignExtension : DesignName();
    wxFileDialog dialog(this, "Save the design as", folder, name, kDesignFiles,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return false;
    if (!design_canvas->SaveDesign(PathFromWx(dialog.GetPath()))) return false;
    RememberDesign(PathToWx(design_canvas->DesignPath()));
    UpdateTitle();
    return true;
}

void MainFrame::OnNew(wxCommandEvent&) {
    if (!MayCloseDesign()) return;
    design_canvas->NewDesign();
    UpdateTitle();
}

void MainFrame::OnOpen(wxCommandEvent&) {
    if (!MayCloseDesign()) return;
    const std::string& path = design_canvas->DesignPath();
    const wxString folder = !path.empty()                      ? FolderInWx(path)
                            : recent_designs_->GetCount() > 0 ? FolderInWx(PathFromWx(recent_designs_->GetHistoryFile(0)))
                                                               : wxString();
    wxFileDialog dialog(this, "Open a design", folder, "", kDesignFiles, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenDesignFile(dialog.GetPath());
}

void MainFrame::OnOpenRecent(wxCommandEvent& event) {
    const std::size_t index = static_cast<std::size_t>(event.GetId() - ID_FILE_RECENT_FIRST);
    if (index >= recent_designs_->GetCount()) return;
    const wxString path = recent_designs_->GetHistoryFile(index);
    if (!MayCloseDesign()) return;
    if (OpenDesignFile(path)) return;
    // A design that is gone leaves the list; one that failed for another
    // reason (a drive not mounted yet, a file being written) stays in it.
    if (wxFileName::Exists(path)) return;
    // A save asked for on the way may have moved it in the list.
    for (std::size_t i = 0; i < recent_designs_->GetCount(); ++i)
        if (recent_designs_->GetHistoryFile(i) == path) {
            recent_designs_->RemoveFileFromHistory(i);
            StoreRecentDesigns();
            return;
        }
}

void MainFrame::OnSave(wxCommandEvent&) { Save(); }

void MainFrame::OnSaveAs(wxCommandEvent&) { SaveAs(); }

// E&xit closes the frame too, so both ways out ask here.
void MainFrame::OnClose(wxCloseEvent& event) {
    // A close that cannot be refused (the session ends) is never held up.
    if (event.CanVeto() && !MayCloseDesign()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void MainFrame::OnExit(wxCommandEvent&) { Close(false); }

void MainFrame::OnGenerateCode(wxCommandEvent&) {
    // Save mode only: no overwrite question, and the working directory stays
    // where DefaultControls.xml is read from. It opens where the design was
    // last generated, with its editor name, so that Enter generates again.
    const DesignPlaces& places = design_canvas->places;
    wxFileDialog dialog(this, "Editor Name? (no extension)", PathToWx(places.generate_folder),
                        ToWx(places.editor_name), "any file (*.*)|*.*", wxFD_SAVE);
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
