#pragma once
// Insert > Control: a read-only list of the catalogue's class names with OK
// and Cancel. The catalogue entry chosen is the one OK inserts.
#include <wx/dialog.h>

#include "model/ControlList.h"

class wxButton;
class wxOwnerDrawnComboBox;

namespace kw {

inline constexpr int ID_CONTROL_TYPE = 6000;

class InsertControlDialog : public wxDialog {
public:
    InsertControlDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                        const ControlCatalogue* catalogue);
    ~InsertControlDialog() override;

    // Child windows, owned by the dialog as wx children. The chooser draws
    // its own list: GTK's native drop-down builds a menu whose cost grows
    // with the square of the entries, and catalogues can hold thousands.
    wxOwnerDrawnComboBox* type_chooser = nullptr;
    wxButton* ok_button = nullptr;
    wxButton* cancel_button = nullptr;

    const ControlCatalogue* catalogue = nullptr;
    // None only when the catalogue is empty.
    const ControlRecord* selected_type = nullptr;

private:
    // Over the canvas the box belongs to, as it is on the screen now.
    void CentreOverCanvas();
    void OnTypeSelected(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kw
