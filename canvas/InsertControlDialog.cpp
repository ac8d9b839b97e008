#include "canvas/InsertControlDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>

#include "model/WxText.h"

namespace kw {

// clang-format off
wxBEGIN_EVENT_TABLE(InsertControlDialog, wxDialog)
    EVT_COMBOBOX(ID_CONTROL_TYPE, InsertControlDialog::OnTypeSelected)
wxEND_EVENT_TABLE()
// clang-format on

InsertControlDialog::InsertControlDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const ControlCatalogue* catalogue)
    : wxDialog(parent, id, title, wxPoint(0, 0), wxSize(300, 100), wxDEFAULT_DIALOG_STYLE),
      catalogue(catalogue) {
    type_chooser = new wxComboBox(this, ID_CONTROL_TYPE, "", wxPoint(10, 10), wxSize(180, 20), 0,
                                  nullptr, wxCB_READONLY);
    for (const auto& entry : *catalogue) type_chooser->Append(ToWx(entry->class_name));
    if (!catalogue->Empty()) {
        type_chooser->SetSelection(0);
        selected_type = &(*catalogue)[0];
    }
    ok_button = new wxButton(this, wxID_OK, "OK", wxPoint(10, 40));
    cancel_button = new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(210, 40));
    Centre(wxBOTH);
}

InsertControlDialog::~InsertControlDialog() = default;

void InsertControlDialog::OnTypeSelected(wxCommandEvent& event) {
    // The list holds exactly the catalogue's names in its order, so the
    // index is a catalogue position.
    const int index = event.GetInt();
    if (index >= 0 && static_cast<std::size_t>(index) < catalogue->Count())
        selected_type = &(*catalogue)[static_cast<std::size_t>(index)];
}

}  // namespace kw
