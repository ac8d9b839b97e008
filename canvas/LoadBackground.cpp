#include <wx/image.h>

#include "canvas/DesignCanvas.h"
#include "canvas/FailureBox.h"
#include "model/ImageClaim.h"
#include "model/LogReporter.h"

namespace kw {

void DesignCanvas::LoadBackground(wxString path) {
    LogReporter log;  // beside wx's own decoding errors
    if (DecodeImageFile(background_image, path, log)) {
        has_background = true;
    } else {
        ShowFailure(this, "Could not load the background image for some reason",
                    "Not the face! Not the face!");
        has_background = false;
    }
    Refresh();
}

}  // namespace kw
