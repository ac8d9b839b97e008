#include "app/LayoutApp.h"

#include <wx/image.h>

#include "app/MainFrame.h"

namespace kw {

bool LayoutApp::OnInit() {
    // Once for the whole program: wx notes every handler registered again.
    wxInitAllImageHandlers();
    auto* frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
    frame->Centre(wxBOTH);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

}  // namespace kw

wxIMPLEMENT_APP(kw::LayoutApp);
