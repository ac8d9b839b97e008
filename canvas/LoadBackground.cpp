#include <wx/image.h>

#include "canvas/DesignCanvas.h"
#include "canvas/FailureBox.h"

namespace kw {

void DesignCanvas::LoadBackground(wxString path) {
    if (background_image.LoadFile(path, wxBITMAP_TYPE_ANY)) {
        has_background = true;
    } else {
        ShowFailure(this, "Could not load the background image for some reason",
                    "Not the face! Not the face!");
        has_background = false;
    }
    Refresh();
}

}  // namespace kw
