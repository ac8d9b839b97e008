#pragma once
// The dialog that asks for a picture: the background, a new control's
// image, and an image chosen in the property panel. Open mode only, so the
// working directory (where DefaultControls.xml is read from) never moves;
// the filters only limit what is listed. It opens in the folder of the last
// picture chosen in it, or, before the first, in the folder of the design.
#include <string>

#include <wx/filedlg.h>

namespace kw {

class ImageFileDialog : public wxFileDialog {
public:
    explicit ImageFileDialog(wxWindow* parent);
    // Remembers the folder of the picture chosen with OK.
    int ShowModal() override;

    // A design was opened from folder, or saved there for the first time:
    // the dialogs start there until a picture is chosen.
    static void StartIn(const std::string& folder);
};

}  // namespace kw
