#pragma once
#include <wx/app.h>

namespace kw {

// Builds the main frame; the program ends when it is closed.
class LayoutApp : public wxApp {
public:
    bool OnInit() override;
};

}  // namespace kw
