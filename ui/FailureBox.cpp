/*
 * Blocks the caller until the box is dismissed; OK being the only button, its result is dropped.
 */
#include "ui/FailureBox.h"

#include <wx/msgdlg.h>

#include "model/WxText.h"

namespace kw {

void ShowFailure(wxWindow* parent, const std::string& message, const std::string& caption) {
    wxMessageDialog box(parent, ToWx(message), ToWx(caption), wxOK | wxCENTRE | wxICON_NONE);
    box.ShowModal();
}

}  // namespace kw
