// Knobwright's own start-up, as LayoutApp does it, reporting the first
// paint of the design canvas in the main frame.
#include <wx/app.h>
#include <wx/image.h>

#include "app/MainFrame.h"
#include "canvas/DesignCanvas.h"
#include "bench/startup/FirstPaint.h"

namespace {

class ProbeApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        auto* frame = new kw::MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
        kw::bench::ReportFirstPaint(frame, frame->design_canvas);
        frame->Centre(wxBOTH);
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(ProbeApp);
