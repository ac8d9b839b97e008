#include "app/AboutDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/font.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "resources/Resources.h"

namespace kw {

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id)
    : wxDialog(parent, id, "About Knobwright", wxPoint(0, 0), wxSize(384, 208),
               wxDEFAULT_DIALOG_STYLE) {
    const wxBitmap picture = LoadResourceBitmap("ABOUT_PIC");
    const wxFont title_font(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false);

    new wxStaticBitmap(this, -1, picture, wxPoint(10, 10));
    auto* product = new wxStaticText(this, -1, "Knobwright", wxPoint(216, 20));
    product->SetFont(title_font);
    new wxStaticText(this, -1, "by the Knobwright developers", wxPoint(226, 40));
    new wxStaticText(this, -1, "https://knobwright.example.org/", wxPoint(160, 80));
    new wxStaticText(this, -1, "Edit the DefaultControls.xml file to\nadd custom controls.",
                     wxPoint(178, 120), wxDefaultSize, wxALIGN_CENTRE);
    new wxButton(this, wxID_OK, "OK", wxPoint(10, 144));

    FitTextsInside();
    Centre(wxBOTH);
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::FitTextsInside() {
    // The fixed positions were laid out for a small system font; with GTK's
    // wider lettering the credit and hint lines would run past the right
    // edge and be cut. The box keeps its size unless a child would be cut.
    constexpr int kMargin = 10;
    wxSize needed = GetClientSize();
    for (const wxWindow* child : GetChildren()) {
        const wxRect r = child->GetRect();
        needed.x = std::max(needed.x, r.GetRight() + 1 + kMargin);
        needed.y = std::max(needed.y, r.GetBottom() + 1 + kMargin);
    }
    if (needed != GetClientSize()) SetClientSize(needed);
}

}  // namespace kw
