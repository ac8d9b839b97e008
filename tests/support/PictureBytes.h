#pragma once
// Picture files built byte by byte for tests: real PNGs written by wx with
// chunks spliced in, BMPs with any info header, and bare JPEG structures.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "support/HostileImages.h"

namespace kw::test {

inline std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk with its length and a correct CRC, as libpng wants it.
inline std::string PngChunk(std::string_view type, const std::string& data) {
    const std::string body = std::string(type) + data;
    return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(Crc32(body));
}

inline std::string Deflated(const std::string& bytes) {
    wxMemoryOutputStream out;
    {
        wxZlibOutputStream zlib(out, wxZ_BEST_COMPRESSION, wxZLIB_ZLIB);
        zlib.Write(bytes.data(), bytes.size());
    }
    std::string packed(out.GetLength(), '\0');
    out.CopyTo(packed.data(), packed.size());
    return packed;
}

inline std::string Encoded(const wxImage& image, wxBitmapType format) {
    if (!wxImage::FindHandler(format)) wxInitAllImageHandlers();
    wxMemoryOutputStream out;
    const_cast<wxImage&>(image).SaveFile(out, format);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A PNG wx writes of a solid picture. With alpha, its last pixel is half
// transparent: wx decodes a PNG whose pixels are all opaque without alpha.
inline std::string SolidPng(int width, int height, bool alpha = false) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    if (alpha) {
        image.InitAlpha();
        std::fill_n(image.GetAlpha(), std::size_t(width) * height, 255);
        image.SetAlpha(width - 1, height - 1, 128);
    }
    return Encoded(image, wxBITMAP_TYPE_PNG);
}

// The signature and IHDR, the chunks given, then the rest of the file.
inline std::string WithChunksAfterHeader(const std::string& png, const std::string& chunks) {
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;
    return png.substr(0, kAfterHeader) + chunks + png.substr(kAfterHeader);
}
// Where the first chunk of that type starts (its length field), and how
// many chunks other than IHDR, IDAT and IEND the file holds.
inline std::uint32_t Big32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
inline std::size_t ChunkAt(const std::string& png, std::string_view type) {
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + Big32At(png, at))
        if (std::string_view(png).substr(at + 4, 4) == type) return at;
    return std::string::npos;
}
inline int OtherChunks(const std::string& png) {
    int count = 0;
    for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + Big32At(png, at)) {
        const std::string_view type = std::string_view(png).substr(at + 4, 4);
        count += type != "IHDR" && type != "IDAT" && type != "IEND";
    }
    return count;
}
inline std::string WithoutEnd(const std::string& png) { return png.substr(0, png.size() - 12); }

inline std::string Repeated(const std::string& piece, std::size_t count) {
    std::string all;
    all.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) all += piece;
    return all;
}

// A BMP of 24-bit rows, each row one colour: row_colour(i) for the i-th row
// stored in the file. A negative height stores the rows top down.
inline std::string BmpFile(std::uint32_t info_size, std::int32_t width, std::int32_t height,
                           std::uint32_t (*row_colour)(int) = [](int) { return 0x102030u; }) {
    std::string info = Le32(info_size) + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) +
                       Le16(24) + Le32(0) + Le32(0) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    if (info_size > info.size()) info += Zeros(info_size - info.size());
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -std::int64_t{height} : height);
    const std::uint32_t row_bytes = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    std::string pixels;
    for (std::uint32_t r = 0; r < rows; ++r) {
        const std::uint32_t c = row_colour(int(r));
        std::string row;
        for (std::int32_t x = 0; x < width; ++x) row += {char(c), char(c >> 8), char(c >> 16)};  // blue first
        pixels += row + Zeros(row_bytes - row.size());
    }
    const std::uint32_t offset = 14 + std::uint32_t(info.size());
    return "BM" + Le32(offset + std::uint32_t(pixels.size())) + Le32(0) + Le32(offset) + info + pixels;
}

// SOI and a progressive frame of that many components, then the scans
// given: only what libjpeg reads before it decodes.
inline std::string ProgressiveJpeg(std::uint32_t width, std::uint32_t height, int components,
                                   const std::string& scans) {
    std::string frame = "\x08" + Be16(height) + Be16(width) + char(components);
    for (int c = 1; c <= components; ++c) frame += {char(c), '\x11', '\x00'};
    return "\xFF\xD8" + JpegSegment(0xC2, frame) + scans + "\xFF\xD9";
}
// A DC scan of component 1 and a few bytes of coded data.
inline std::string DcScan() {
    return JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6)) + std::string("\x12\x34\x56", 3);
}

}  // namespace kw::test
