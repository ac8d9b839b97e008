#include <wx/log.h>

#include "canvas/DesignCanvas.h"
#include "fileinput/ImageFiles.h"
#include "model/WxText.h"
#include "ui/FailureBox.h"
#include "ui/LogReporter.h"
#include "ui/Pictures.h"

namespace kw {

void DesignCanvas::LoadBackground(wxString path) {
    LogReporter log;  // beside wx's own decoding errors
    const std::shared_ptr<const BitmapPicture> picture = LoadPicture(PathFromWx(path), log);
    if (picture) {
        // The bitmap is all the canvas keeps of the picture.
        background_image = picture->Bitmap();
        has_background = true;
        background_id_ = ++backgrounds_taken_;
        places.background = PathFromWx(path);
    } else {
        // The picture the user had stays: a file that failed to load is no
        // reason to lose it. The detail goes first, in a box of its own that
        // is closed before this one opens: wx would otherwise show it from
        // inside this box's loop, two boxes at once.
        wxLog::FlushActive();
        ShowFailure(this, "Could not load the background image for some reason", kImageCaption);
    }
    Refresh();
}

}  // namespace kw
