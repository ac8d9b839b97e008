#pragma once
// Files of a few hundred bytes whose headers claim a huge picture, one per
// format wx decodes, each made so that wx's own handler takes it for its
// format. Before images were guarded each of these made wx reserve or fill
// gigabytes.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <wx/image.h>

namespace kw::test {

inline std::string Le16(std::uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v) + Le16(v >> 16); }
inline std::string Be16(std::uint32_t v) { return {char(v >> 8), char(v)}; }
inline std::string Be32(std::uint32_t v) { return Be16(v >> 16) + Be16(v); }
inline std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

inline std::string Dib(std::uint32_t info_size, std::uint32_t width, std::uint32_t height) {
    return Le32(info_size) + Le32(width) + Le32(height) + Le16(1) + Le16(24) + Zeros(24);
}
inline std::string Bmp(std::uint32_t info_size, std::uint32_t side) {
    return "BM" + Le32(200) + Zeros(4) + Le32(54) + Dib(info_size, side, side) + Zeros(64);
}
// An icon directory of one entry (type 1 icon, 2 cursor) and its DIB, whose
// height counts the mask too.
inline std::string Icon(std::uint16_t type, std::uint32_t side) {
    return Zeros(2) + Le16(type) + Le16(1) + std::string("\0\0\0\0", 4) + Le16(1) + Le16(24) + Le32(40 + 64) +
           Le32(22) + Dib(40, side, 2 * side) + Zeros(64);
}
inline std::string JpegSegment(unsigned char marker, const std::string& body) {
    return std::string("\xFF") + char(marker) + Be16(body.size() + 2) + body;
}
inline std::string JpegFrame(std::uint32_t width, std::uint32_t height) {
    return JpegSegment(0xC0, "\x08" + Be16(height) + Be16(width) + std::string("\x01\x01\x11\x00", 4));
}
inline std::string JpegScan() { return JpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)); }
inline std::string TiffEntry(std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    return Le16(tag) + Le16(type) + Le32(1) + Le32(value);
}

struct HostileImage {
    const char* what;
    std::string bytes;
    wxBitmapType format;  // the wx handler that takes it
};

inline std::vector<HostileImage> HostileImages(std::uint32_t side = 26000) {
    const std::string ico = Icon(1, side);
    const std::string anih = "anih" + Le32(36) + Le32(36) + Le32(1) + Le32(1) + Zeros(20) + Le32(1) + Le32(1);
    const std::string frame = "icon" + Le32(ico.size()) + ico;
    const std::string list = "LIST" + Le32(4 + frame.size()) + "fram" + frame;
    std::string tiff = std::string("II*\0", 4) + Le32(8) + Le16(9);
    for (const auto& [tag, type, value] : {std::tuple{256, 4, side}, {257, 4, side}, {258, 3, 8u}, {259, 3, 1u},
                                           {262, 3, 1u}, {273, 4, 200u}, {277, 3, 1u}, {278, 4, side},
                                           {279, 4, 64u}})
        tiff += TiffEntry(std::uint16_t(tag), std::uint16_t(type), value);
    tiff += Le32(0) + Zeros(128);
    std::string pcx = "\x0A\x05\x01\x08" + Le16(0) + Le16(0) + Le16(side - 1) + Le16(side - 1) + Le16(72) + Le16(72);
    pcx += Zeros(65 - pcx.size()) + "\x03" + Le16(side) + Le16(1);
    pcx += Zeros(128 - pcx.size()) + std::string(64, '\xC1');
    const std::string gif_screen = "GIF89a" + Le16(side) + Le16(side) + Zeros(3);
    const std::string gif_frame = "," + Zeros(4) + Le16(side) + Le16(side) + Zeros(1) + "\x08\x01\x00\x00;";
    const std::string dims = std::to_string(side) + " " + std::to_string(side);
    return {
        {"IFF", "FORM" + Be32(100) + "ILBM" + "BMHD" + Be32(20) + Be16(side) + Be16(side) + Zeros(4) +
                    "\x18\x00\x00\x00" + Zeros(8) + "BODY" + Be32(64) + Zeros(64),
         wxBITMAP_TYPE_IFF},
        {"PPM", "P6\n" + dims + "\n255\n" + Zeros(64), wxBITMAP_TYPE_PNM},
        {"PGM", "P5\n" + dims + "\n255\n" + Zeros(64), wxBITMAP_TYPE_PNM},
        {"PCX", pcx, wxBITMAP_TYPE_PCX},
        {"ICO", ico, wxBITMAP_TYPE_ICO},
        {"CUR", Icon(2, side), wxBITMAP_TYPE_CUR},
        {"TGA", Zeros(2) + "\x02" + Zeros(9) + Le16(side) + Le16(side) + "\x18\x20" + Zeros(64), wxBITMAP_TYPE_TGA},
        {"TIFF", tiff, wxBITMAP_TYPE_TIFF},
        {"ANI", "RIFF" + Le32(4 + 8 + anih.size() - 4 + list.size()) + "ACON" + anih + list, wxBITMAP_TYPE_ANI},
        {"GIF with a zero byte before the image descriptor", gif_screen + '\0' + gif_frame, wxBITMAP_TYPE_GIF},
    };
}

// BMPs whose info header is of a size that does not say where the picture's
// size is, each of which wx still decodes, reading a size from the place a
// Windows header keeps it; and an OS/2 header (12 bytes, two 16-bit sizes
// there) whose height is 0.
inline std::vector<HostileImage> OddBmpHeaders(std::uint32_t side = 26000) {
    std::vector<HostileImage> rows;
    for (const auto& [what, size] : {std::pair{"BMP with info-header size 0", 0u}, {"BMP with info-header size 8", 8u},
                                     {"BMP with info-header size 12 (OS/2) and a height of 0", 12u}, {"BMP with info-header size 13", 13u},
                                     {"BMP with info-header size 14", 14u}, {"BMP with info-header size 15", 15u},
                                     {"BMP with info-header size 64", 64u}})
        rows.push_back({what, Bmp(size, side), wxBITMAP_TYPE_BMP});
    return rows;
}

}  // namespace kw::test
