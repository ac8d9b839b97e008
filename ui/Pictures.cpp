#include "ui/Pictures.h"

#include <cstdint>
#include <map>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include "fileinput/ImageFiles.h"

namespace kw {

namespace {

// wx on GTK 3 keeps a bitmap made from an image as a pixbuf, and on its
// first draw adds the cairo surface it draws from: a drawn bitmap holds its
// pixels twice, and the conversion briefly three times. Here the bitmap's
// own surface is made empty and the image's pixels are written straight
// into it, premultiplied as cairo keeps them and rounded as GDK rounds
// them, so that it draws exactly as a converted bitmap does.
wxBitmap Drawable(wxImage& image) {
#ifdef __WXGTK3__
    if (image.HasMask() && !image.HasAlpha()) image.InitAlpha();
    const unsigned char* alpha = image.GetAlpha();
    wxBitmap bitmap;
    if (!bitmap.Create(image.GetWidth(), image.GetHeight(), alpha ? 32 : 24)) return bitmap;
    cairo_t* cr = bitmap.CairoCreate();
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* row = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const auto times = [](unsigned c, unsigned a) {
        const unsigned t = c * a + 0x80;
        return ((t >> 8) + t) >> 8;
    };
    for (int y = 0; y < image.GetHeight(); ++y, row += stride) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < image.GetWidth(); ++x, rgb += 3) {
            const unsigned a = alpha ? *alpha++ : 0xff;
            pixel[x] = a << 24 | times(rgb[0], a) << 16 | times(rgb[1], a) << 8 | times(rgb[2], a);
        }
    }
    cairo_surface_mark_dirty(surface);
    cairo_destroy(cr);
    return bitmap;
#else
    return wxBitmap(image);
#endif
}

struct Held {
    std::weak_ptr<const BitmapPicture> picture;
    FileVersion stamp;
};

// The pictures of files that some slot or the background still holds.
std::map<std::string, Held>& HeldPictures() {
    static std::map<std::string, Held> held;
    return held;
}

}  // namespace

BitmapPicture::BitmapPicture(wxImage&& image)
    : Picture(image.GetWidth(), image.GetHeight()), bitmap_(Drawable(image)) {
    image.Destroy();
}

std::shared_ptr<const BitmapPicture> LoadPicture(const std::string& path, Reporter& reporter) {
    auto& held = HeldPictures();
    std::erase_if(held, [](const auto& entry) { return entry.second.picture.expired(); });
    const auto found = held.find(path);
    if (found != held.end()) {
        if (found->second.stamp == StampOfFile(path)) return found->second.picture.lock();
        held.erase(found);
    }
    std::optional<FileVersion> stamp;
    std::unique_ptr<wxImage> image = LoadImageFile(path, reporter, &stamp);
    if (!image->IsOk()) return nullptr;
    wxImage decoded = *image;
    image.reset();  // the picture alone holds the decoded pixels now
    auto picture = std::make_shared<const BitmapPicture>(std::move(decoded));
    if (stamp) held[path] = {picture, *stamp};
    return picture;
}

}  // namespace kw
