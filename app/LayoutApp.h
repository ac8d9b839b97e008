#pragma once
#include <wx/app.h>

namespace kw {

// Builds the main frame, with the design named on the command line open;
// the program ends when it is closed.
class LayoutApp : public wxApp {
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    wxString design_;
};

}  // namespace kw
