#pragma once
// Decoding the pictures users pick. A header of a few dozen bytes can claim
// billions of pixels, and wx allocates for the claim before it reads any
// pixel data (a 300-byte PNG that claims 20000 x 20000 makes it reserve
// 2.8 GB). So the claim is read first and refused above a limit no editor
// picture comes near.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wx/image.h>

#include "model/Reporter.h"

namespace kw {

// 64 Mi pixels: 8192 x 8192, or a strip of 128 frames of 512 x 512. wx needs
// about 8 bytes per pixel while it decodes a PNG with alpha.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 26;
inline constexpr char kImageCaption[] = "Not the face! Not the face!";

struct ImageDimensions {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t Pixels() const { return std::uint64_t{width} * height; }
};

// The size a PNG or BMP header claims; none for any other content, or when
// the header is too short to tell (wx then decides on its own).
std::optional<ImageDimensions> ReadImageDimensions(std::string_view header);

// "The image '<path>' is W x H pixels, more than the 67108864 pixels Knobwright opens."
std::string OversizedImageMessage(const std::string& path, ImageDimensions size);

// Decodes like wxImage::LoadFile(path, wxBITMAP_TYPE_ANY), except that an
// image whose header claims more than kMaxImagePixels is not decoded: the
// reporter is told, the image is left empty and the result is false, as for
// any file that does not decode.
bool LoadImageFile(wxImage& image, const wxString& path, Reporter& reporter);

}  // namespace kw
