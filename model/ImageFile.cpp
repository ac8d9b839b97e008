/*
 * Reads the first bytes of an image file to learn its claimed size and refuses the file if that is
 * over the limit. LoadImageFile passes the bytes it got to ReadImageDimensions, which tells the
 * format by its signature and reads the fields in that format's byte order. Content it does not
 * recognise goes on to wx without a size check.
 */
#include "model/ImageFile.h"

#include <fstream>

#include "model/WxText.h"

namespace kw {

namespace {

// Enough for the PNG signature and IHDR, and for every BMP header.
constexpr std::size_t kHeaderBytes = 32;

// The caller makes sure that at + 4 bytes exist. The cast keeps a char of 0x80 or more from
// sign-extending over the bytes already shifted in.
std::uint32_t Big32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint32_t Little(std::string_view s, std::size_t at, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// BMP stores signed sizes (a negative height means top-down rows).
std::uint32_t Magnitude(std::uint32_t raw) {
    // Negating in 64 bits keeps the lowest value in range: 0x80000000 becomes 2147483648.
    const auto v = static_cast<std::int32_t>(raw);
    return v < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(v)) : raw;
}

}  // namespace

std::optional<ImageDimensions> ReadImageDimensions(std::string_view h) {
    if (h.size() >= 24 && h.substr(0, 8) == "\x89PNG\r\n\x1a\n" && h.substr(12, 4) == "IHDR")
        return ImageDimensions{Big32(h, 16), Big32(h, 20)};
    if (h.size() >= 26 && h.substr(0, 2) == "BM") {
        const std::uint32_t info_size = Little(h, 14, 4);
        // This header form has 16-bit sizes, so the height sits at 20, not 22.
        if (info_size == 12) return ImageDimensions{Little(h, 18, 2), Little(h, 20, 2)};
        if (info_size >= 16)
            return ImageDimensions{Magnitude(Little(h, 18, 4)), Magnitude(Little(h, 22, 4))};
    }
    return std::nullopt;
}

std::string OversizedImageMessage(const std::string& path, ImageDimensions size) {
    return "The image '" + path + "' is " + std::to_string(size.width) + " x " +
           std::to_string(size.height) + " pixels, more than the " +
           std::to_string(kMaxImagePixels) + " pixels Knobwright opens.";
}

bool LoadImageFile(wxImage& image, const wxString& path, Reporter& reporter) {
    std::string header(kHeaderBytes, '\0');
    {
        std::ifstream in(PathFromWx(path), std::ios::binary);
        in.read(header.data(), static_cast<std::streamsize>(header.size()));
        // Cut to what was read, so that zero padding cannot pass for header bytes; a file that
        // does not open leaves an empty header and goes on to LoadFile.
        header.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (const auto size = ReadImageDimensions(header); size && size->Pixels() > kMaxImagePixels) {
        reporter.Report(OversizedImageMessage(FromWx(path), *size), kImageCaption);
        image.Destroy();
        return false;
    }
    return image.LoadFile(path, wxBITMAP_TYPE_ANY);
}

}  // namespace kw
