#include <wx/image.h>

#include "canvas/DesignCanvas.h"
#include "canvas/FailureBox.h"
#include "model/ImageFile.h"

namespace kw {

void DesignCanvas::LoadBackground(wxString path) {
    WindowReporter reporter(this);
    if (LoadImageFile(background_image, path, reporter)) {
        has_background = true;
    } else {
        ShowFailure(this, "Could not load the background image for some reason",
                    "Not the face! Not the face!");
        has_background = false;
    }
    Refresh();
}

}  // namespace kw
