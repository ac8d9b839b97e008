#pragma once
// Picture files built byte by byte for tests: real PNGs written by wx with
// chunks spliced in, the chunk sets other programs write, BMPs with any info
// header (OS/2's and run-length coded ones too), and bare JPEG structures.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
// Where the first chunk of that type starts (its length field).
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

// Text chunks: iTXt of a language as exiftool writes them (uncompressed
// unless asked), zTXt as ImageMagick writes a long property.
inline std::string InternationalText(const std::string& keyword, const std::string& language,
                                     const std::string& text, bool compressed = false) {
    return PngChunk("iTXt", keyword + '\0' + char(compressed) + '\0' + language + '\0' + '\0' +
                                (compressed ? Deflated(text) : text));
}
inline std::string CompressedText(const std::string& keyword, const std::string& text) {
    return PngChunk("zTXt", keyword + '\0' + '\0' + Deflated(text));
}

// The picture's PNG (as wx writes it) animated: acTL and the first frame's
// fcTL before its image data, then frames - 1 more frames of the same size,
// each an fcTL and an fdAT of its own image data, as an APNG writer does.
inline std::string AnimatedPng(const std::string& png, std::uint32_t frames) {
    const std::size_t idat = ChunkAt(png, "IDAT");
    std::string image_data;
    std::size_t idat_end = idat;  // past the last of the IDAT chunks, which follow one another
    while (std::string_view(png).substr(idat_end + 4, 4) == "IDAT") {
        image_data += png.substr(idat_end + 8, Big32At(png, idat_end));
        idat_end += 12 + Big32At(png, idat_end);
    }
    const std::string size = png.substr(16, 8);  // IHDR's width and height
    std::uint32_t sequence = 0;
    const auto control = [&] { return PngChunk("fcTL", Be32(sequence++) + size + Zeros(8) + Be16(1) + Be16(25) + Zeros(2)); };
    const std::string before = PngChunk("acTL", Be32(frames) + Be32(0)) + control();
    std::string after;
    for (std::uint32_t frame = 1; frame < frames; ++frame) {
        after += control();
        after += PngChunk("fdAT", Be32(sequence++) + image_data);
    }
    return png.substr(0, idat) + before + png.substr(idat, idat_end - idat) + after + png.substr(idat_end);
}

// A BMP with OS/2's 12-byte header of the picture at that depth: a palette
// of three bytes a colour, 2^bits of them, in the order the picture's
// colours first appear (the picture must have no more), or 24-bit rows.
inline std::string Os2Bmp(const wxImage& picture, int bits) {
    const int width = picture.GetWidth(), height = picture.GetHeight();
    std::map<std::uint32_t, int> index;
    std::string palette;
    const auto colour = [&](int x, int y) {
        return std::uint32_t(picture.GetRed(x, y)) << 16 | std::uint32_t(picture.GetGreen(x, y)) << 8 |
               picture.GetBlue(x, y);
    };
    if (bits <= 8) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (index.emplace(colour(x, y), int(index.size())).second) {
                    const std::uint32_t c = colour(x, y);
                    palette += {char(c), char(c >> 8), char(c >> 16)};  // blue first
                }
        palette += Zeros(3 * (std::size_t{1} << bits) - palette.size());
    }
    const std::size_t row_bytes = (std::size_t(width) * bits + 31) / 32 * 4;
    std::string pixels;
    for (int y = height - 1; y >= 0; --y) {  // bottom up
        std::string row(row_bytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                const std::uint32_t c = colour(x, y);
                row[3 * x] = char(c), row[3 * x + 1] = char(c >> 8), row[3 * x + 2] = char(c >> 16);
                continue;
            }
            const std::size_t bit = std::size_t(x) * bits;
            row[bit / 8] = char(row[bit / 8] | index.at(colour(x, y)) << (8 - bits - bit % 8));
        }
        pixels += row;
    }
    const std::string info = Le32(12) + Le16(width) + Le16(height) + Le16(1) + Le16(bits);
    const std::uint32_t offset = 14 + 12 + std::uint32_t(palette.size());
    return "BM" + Le32(offset + std::uint32_t(pixels.size())) + Le32(0) + Le32(offset) + info + palette + pixels;
}

// An 8-bit run-length coded BMP of a grey palette (colour i is grey i) whose
// pixel data is the codes given, as they are.
inline std::string Rle8Bmp(std::int32_t width, std::int32_t height, const std::string& codes) {
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += {char(i), char(i), char(i), '\0'};
    const std::string info = Le32(40) + Le32(std::uint32_t(width)) + Le32(std::uint32_t(height)) + Le16(1) + Le16(8) +
                             Le32(1) + Le32(std::uint32_t(codes.size())) + Le32(2835) + Le32(2835) + Le32(256) + Le32(0);
    const std::uint32_t offset = 14 + 40 + 1024;
    return "BM" + Le32(offset + std::uint32_t(codes.size())) + Le32(0) + Le32(offset) + info + palette + codes;
}
// The codes of rows of one grey each, row i (stored first at the bottom)
// grey i, each row a run and a line end as encoders write them, then the
// end of the picture.
inline std::string Rle8Rows(std::int32_t width, std::int32_t height) {
    std::string codes;
    for (std::int32_t row = 0; row < height; ++row) {
        for (std::int32_t left = width; left > 0; left -= 255) codes += {char(std::min(left, 255)), char(row)};
        codes += std::string("\0\0", 2);
    }
    return codes + std::string("\0\1", 2);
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
// One DC scan over all of a frame's components.
inline std::string InterleavedDcScan(int components) {
    std::string header(1, char(components));
    for (int c = 1; c <= components; ++c) header += {char(c), '\0'};
    return JpegSegment(0xDA, header + Zeros(3)) + std::string("\x12\x34\x56", 3);
}
// A progressive frame coded arithmetically, which needs no coding tables:
// libjpeg decodes it from these bytes alone (a quantization table of ones,
// and Adobe's marker when it has four components, CMYK).
inline std::string ArithmeticJpeg(std::uint32_t width, std::uint32_t height, int components,
                                  const std::string& scans) {
    std::string frame = "\x08" + Be16(height) + Be16(width) + char(components);
    for (int c = 1; c <= components; ++c) frame += {char(c), '\x11', '\x00'};
    const std::string adobe = components == 4 ? JpegSegment(0xEE, "Adobe" + Be16(100) + Zeros(5)) : "";
    return "\xFF\xD8" + adobe + JpegSegment(0xDB, Zeros(1) + std::string(64, '\x01')) + JpegSegment(0xCA, frame) +
           scans + "\xFF\xD9";
}

}  // namespace kw::test
