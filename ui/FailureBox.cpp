#include "ui/FailureBox.h"

#include <wx/msgdlg.h>

#include "model/WxText.h"

namespace kw {

namespace {
FailureCapture* g_capture = nullptr;
}

FailureCapture::FailureCapture() : previous_(g_capture) { g_capture = this; }
FailureCapture::~FailureCapture() { g_capture = previous_; }

void ShowFailure(wxWindow* parent, const std::string& message, const std::string& caption) {
    if (g_capture) {
        g_capture->Report(message, caption);
        return;
    }
    wxMessageDialog box(parent, ToWx(message), ToWx(caption), wxOK | wxCENTRE | wxICON_NONE);
    box.ShowModal();
}

}  // namespace kw
