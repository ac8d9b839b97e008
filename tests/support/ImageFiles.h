#pragma once
// Pictures for tests: written as real PNG files, and read back pixel by
// pixel from what a drawing produced.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "ui/Pictures.h"

// Readable colours in test messages.
inline void PrintTo(const wxColour& c, std::ostream* os) {
    *os << "rgb(" << int(c.Red()) << "," << int(c.Green()) << "," << int(c.Blue()) << ")";
}

namespace kw::test {

// Each pixel from a function of its position; alpha 255 is opaque.
struct Rgba {
    unsigned char r, g, b, a = 255;
};

inline wxImage MakeImage(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            image.SetRGB(x, y, p.r, p.g, p.b);
            image.SetAlpha(x, y, p.a);
        }
    return image;
}

inline wxImage SolidImage(int width, int height, Rgba colour) {
    return MakeImage(width, height, [colour](int, int) { return colour; });
}

// The picture a slot holds for that image, in the form the canvas draws.
inline std::shared_ptr<const BitmapPicture> PictureOf(const wxImage& image) {
    return std::make_shared<const BitmapPicture>(wxImage(image));
}

inline std::string SavePng(const wxImage& image, const std::string& path) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return path;
}

// Draws with draw into an opaque bitmap of that size and returns the pixels.
inline wxImage Rendered(int width, int height, const std::function<void(wxDC&)>& draw) {
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(1, 2, 3)));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

inline wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace kw::test
