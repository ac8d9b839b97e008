// The least a wx program can do at start-up: one 700 x 500 frame, shown,
// reporting its first paint.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "bench/startup/FirstPaint.h"

namespace {

class FloorApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Knobwright", wxPoint(0, 0), wxSize(700, 500));
        frame->Bind(wxEVT_PAINT, [frame](wxPaintEvent&) { wxPaintDC dc(frame); });
        kw::bench::ReportFirstPaint(frame, frame);
        frame->Centre(wxBOTH);
        frame->Show(true);
        SetTopWindow(frame);
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(FloorApp);
