#pragma once
// Decoding the pictures users pick. A header of a few dozen bytes can claim
// billions of pixels, and wx reserves memory for the claim before it reads
// any pixel data: a 300-byte PNG that claims 20000 x 20000 makes it reserve
// 2.8 GB, and JPEG and GIF decoders fill the whole claim even when the data
// ends early (a 161-byte JPEG becomes 432 MB). So the claim is read first
// and refused above a limit no editor picture comes near.
#include <cstdint>
#include <istream>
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

struct ImageClaim {
    std::uint32_t width = 0;   // of the largest frame
    std::uint32_t height = 0;
    std::uint64_t pixels = 0;  // all frames together: what wx would hold
};

// What a PNG, BMP, JPEG or GIF file claims; none for any other content, or
// when the file ends before the claim (wx then decides on its own).
std::optional<ImageClaim> ReadImageClaim(std::istream& in);
std::optional<ImageClaim> ReadImageClaim(std::string_view bytes);

// "The image '<path>' is W x H pixels, more than the 67108864 pixels
// Knobwright opens." (for frames that only add up to too many: "holds N
// pixels in its frames").
std::string OversizedImageMessage(const std::string& path, const ImageClaim& claim);

// Decodes like wxImage::LoadFile(path, wxBITMAP_TYPE_ANY), except that a
// file claiming more than kMaxImagePixels is not decoded: the reporter is
// told, the image is left empty and the result is false, as for any file
// that does not decode.
bool DecodeImageFile(wxImage& image, const wxString& path, Reporter& reporter);

}  // namespace kw
