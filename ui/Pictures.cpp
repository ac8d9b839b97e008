#include "ui/Pictures.h"

#include <map>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include "fileinput/ImageFiles.h"

namespace kw {

namespace {

// wx on GTK 3 keeps a bitmap made from an image as a pixbuf, and on its
// first draw adds the cairo surface it draws from, so that a drawn bitmap
// holds its pixels twice. Making the surface at once, the way wx does
// before drawing into a bitmap, drops the pixbuf: the surface is all that
// stays, and every draw uses it as it is.
wxBitmap DrawableOnly(wxBitmap bitmap) {
#ifdef __WXGTK3__
    if (bitmap.IsOk()) cairo_destroy(bitmap.CairoCreate());
#endif
    return bitmap;
}

struct Held {
    std::weak_ptr<const BitmapPicture> picture;
    FileStamp stamp;
};

// The pictures of files that some slot or the background still holds.
std::map<std::string, Held>& HeldPictures() {
    static std::map<std::string, Held> held;
    return held;
}

}  // namespace

BitmapPicture::BitmapPicture(const wxImage& image)
    : Picture(image.GetWidth(), image.GetHeight()), bitmap_(DrawableOnly(wxBitmap(image))) {}

std::shared_ptr<const BitmapPicture> LoadPicture(const std::string& path, Reporter& reporter) {
    auto& held = HeldPictures();
    std::erase_if(held, [](const auto& entry) { return entry.second.picture.expired(); });
    const auto found = held.find(path);
    if (found != held.end()) {
        if (found->second.stamp == StampOfFile(path)) return found->second.picture.lock();
        held.erase(found);
    }
    std::optional<FileStamp> stamp;
    std::unique_ptr<wxImage> image = LoadImageFile(path, reporter, &stamp);
    if (!image->IsOk()) return nullptr;
    auto picture = std::make_shared<const BitmapPicture>(*image);
    // The decoded pixels go before anything else is loaded.
    image.reset();
    if (stamp) held[path] = {picture, *stamp};
    return picture;
}

}  // namespace kw
