#include "app/LayoutApp.h"

#include <wx/cmdline.h>
#include <wx/image.h>

#include "app/MainFrame.h"

namespace kw {

bool LayoutApp::OnInit() {
    // knobwright [DESIGN]
    if (!wxApp::OnInit()) return false;
    // Once for the whole program: wx notes every handler registered again.
    wxInitAllImageHandlers();
    auto* frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
    // The client area is fixed at what the frame was built for, and a window
    // manager puts its decorations around it. Left to fit the decorations
    // inside the 700 x 500, wx on GTK holds the first show back until the
    // window manager has told their size, and GTK meanwhile lays the menu
    // bar out in the two-pixel stand-in width wx gives the window: less room
    // than the bar needs, which GTK reports as a critical at every start.
    frame->SetClientSize(frame->GetClientSize());
    frame->Centre(wxBOTH);
    frame->Show(true);
    SetTopWindow(frame);
    // A design that cannot be opened is said so over the empty one.
    if (!design_.empty()) frame->OpenDesignFile(design_);
    return true;
}

void LayoutApp::OnInitCmdLine(wxCmdLineParser& parser) {
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("a Knobwright design to open (.knobwright)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool LayoutApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (!wxApp::OnCmdLineParsed(parser)) return false;
    if (parser.GetParamCount() > 0) design_ = parser.GetParam(0);
    return true;
}

}  // namespace kw

wxIMPLEMENT_APP(kw::LayoutApp);
