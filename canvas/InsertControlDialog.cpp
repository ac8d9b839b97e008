#include "canvas/InsertControlDialog.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/odcombo.h>

#include "model/WxText.h"

namespace kw {

namespace {

// The box has no sizer and no resize border: this is its size, frame and all.
const wxSize kBoxSize(300, 100);

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(InsertControlDialog, wxDialog)
    EVT_COMBOBOX(ID_CONTROL_TYPE, InsertControlDialog::OnTypeSelected)
wxEND_EVENT_TABLE()
// clang-format on

InsertControlDialog::InsertControlDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const ControlCatalogue* catalogue)
    : wxDialog(parent, id, title, wxDefaultPosition, kBoxSize, wxDEFAULT_DIALOG_STYLE),
      catalogue(catalogue) {
    wxArrayString names;
    names.reserve(catalogue->Count());
    for (const auto& entry : *catalogue) names.push_back(ToWx(entry->class_name));
    type_chooser = new wxOwnerDrawnComboBox(this, ID_CONTROL_TYPE, "", wxPoint(10, 10),
                                            wxSize(180, 20), names, wxCB_READONLY);
    if (!catalogue->Empty()) {
        type_chooser->SetSelection(0);
        selected_type = &(*catalogue)[0];
    }
    ok_button = new wxButton(this, wxID_OK, "OK", wxPoint(10, 40));
    cancel_button = new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(210, 40));
    // Pick a type with the arrow keys, Enter inserts it, Escape cancels.
    ok_button->SetDefault();
    type_chooser->SetFocus();
    CentreOverCanvas();
    // A window manager places a new window by its own rules and may ignore
    // where it was asked to map it (openbox put a box shown before wx knew
    // its frame sizes at the screen's corner); a move once it is shown is
    // obeyed.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) CentreOverCanvas();
    });
    // The box hears every key before its children do, and Escape would
    // cancel the whole insert. While the list is open it closes the list
    // only, keeping the type chosen before, as GTK's own drop-down does.
    // Enter in the chooser with its list closed is a click on OK: the
    // toolkit's own way there does not exist everywhere (on Windows the
    // chooser takes every key and drops Enter, and the default button never
    // hears of it).
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_ESCAPE && type_chooser->IsPopupShown()) {
            type_chooser->Dismiss();
            return;
        }
        const wxWindow* focus = FindFocus();
        const bool in_chooser = focus && (focus == type_chooser || focus->GetParent() == type_chooser);
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && in_chooser && !type_chooser->IsPopupShown()) {
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(ok_button);
            ok_button->GetEventHandler()->ProcessEvent(click);
            return;
        }
        event.Skip();
    });
}

InsertControlDialog::~InsertControlDialog() = default;

void InsertControlDialog::CentreOverCanvas() {
    // A box shown before wx knows the window manager's frame sizes still has
    // a makeshift size of a few pixels when its show arrives, and a slow
    // window manager can leave it so for a while. Centring by it would put
    // the box off by half its own size, so it is centred by the size it is
    // made with.
    SetSize(kBoxSize);
    Centre(wxBOTH);
}

void InsertControlDialog::OnTypeSelected(wxCommandEvent& event) {
    // The list holds exactly the catalogue's names in its order, so the
    // index is a catalogue position.
    const int index = event.GetInt();
    if (index >= 0 && static_cast<std::size_t>(index) < catalogue->Count())
        selected_type = &(*catalogue)[static_cast<std::size_t>(index)];
}

}  // namespace kw
