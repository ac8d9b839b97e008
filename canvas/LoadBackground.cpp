#include <wx/log.h>

#include "canvas/DesignCanvas.h"
#include "fileinput/ImageFiles.h"
#include "model/WxText.h"
#include "ui/FailureBox.h"
#include "ui/LogReporter.h"

namespace kw {

void DesignCanvas::LoadBackground(wxString path) {
    LogReporter log;  // beside wx's own decoding errors
    auto image = LoadImageFile(PathFromWx(path), log);
    if (image->IsOk()) {
        background_image = *image;
        has_background = true;
        background_id_ = ++backgrounds_taken_;
        background_path_ = PathFromWx(path);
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
