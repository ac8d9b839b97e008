#pragma once
// Pictures in the form the canvas draws them: a bitmap of the display, and
// nothing else. The background and every control image are decoded, turned
// into that bitmap, and the decoded pixels let go at once, so that a
// picture costs its pixels once.
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "fileinput/Reporter.h"
#include "model/Picture.h"

namespace kw {

class BitmapPicture : public Picture {
public:
    // Takes the image: once converted, its pixels go unless something else
    // still holds them.
    explicit BitmapPicture(wxImage&& image);
    const wxBitmap& Bitmap() const { return bitmap_; }

private:
    wxBitmap bitmap_;
};

// The picture of the file, or null when it is refused or does not decode
// (the reporter or wx's log has said why). A file loaded again while a
// picture of it is still held, and unchanged since, gives that picture
// instead of a second copy.
std::shared_ptr<const BitmapPicture> LoadPicture(const std::string& path, Reporter& reporter);

}  // namespace kw
