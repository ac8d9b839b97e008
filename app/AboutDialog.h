#pragma once
// Help > About: the picture, the product name, the credit and address lines
// and the hint that control types live in DefaultControls.xml.
#include <wx/dialog.h>

namespace kw {

class AboutDialog : public wxDialog {
public:
    AboutDialog(wxWindow* parent, wxWindowID id);
    ~AboutDialog() override;

private:
    void FitTextsInside();
};

}  // namespace kw
