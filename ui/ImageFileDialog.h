#pragma once
// The dialog that asks for a picture: the background, a new control's
// image, and an image chosen in the property panel. Open mode only, so the
// working directory (where DefaultControls.xml is read from) never moves;
// the filters only limit what is listed.
#include <wx/filedlg.h>

namespace kw {

class ImageFileDialog : public wxFileDialog {
public:
    explicit ImageFileDialog(wxWindow* parent)
        : wxFileDialog(parent, "Choose an image file", "", "",
                       "png files (*.png)|*.png|bmp files (*.bmp)|*.bmp", wxFD_OPEN) {}
};

}  // namespace kw
