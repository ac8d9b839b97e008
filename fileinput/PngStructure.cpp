#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "fileinput/ByteReader.h"
#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

unsigned Channels(unsigned colour_type) {
    switch (colour_type) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette index
    case 4: return 2;  // grey and alpha
    default: return 4;  // RGBA, and the most for a type libpng refuses anyway
    }
}

// Rows and filtered bytes of one interlace pass (or of the whole image).
struct PassBytes {
    std::uint64_t rows = 0;
    std::uint64_t bytes = 0;
};

PassBytes Pass(std::uint64_t width, std::uint64_t height, std::uint64_t bits_per_pixel) {
    if (width == 0 || height == 0) return {};
    return {height, height * (1 + (width * bits_per_pixel + 7) / 8)};
}

std::string CountText(std::uint64_t n) { return std::to_string(n); }

}  // namespace

std::uint64_t PngImageDataLimit(std::uint32_t width, std::uint32_t height, unsigned bit_depth,
                                unsigned colour_type, bool interlaced) {
    const std::uint64_t bits = std::uint64_t{std::min(bit_depth, 16u)} * Channels(colour_type);
    PassBytes total;
    if (!interlaced) {
        total = Pass(width, height, bits);
    } else {
        // Adam7: where each of the seven passes starts and how far it steps.
        constexpr std::array<std::array<unsigned, 4>, 7> kPasses = {
            {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
        for (const auto& [x0, y0, dx, dy] : kPasses) {
            const std::uint64_t w = width > x0 ? (width - x0 + dx - 1) / dx : 0;
            const std::uint64_t h = height > y0 ? (height - y0 + dy - 1) / dy : 0;
            const PassBytes pass = Pass(w, h, bits);
            total.rows += pass.rows;
            total.bytes += pass.bytes;
        }
    }
    return 2 * total.bytes + 32 * total.rows + (std::uint64_t{64} << 10);
}

namespace {

// How many bytes the zlib stream inflates to, counted up to just past limit;
// a damaged stream counts what inflates before the damage, which is as far
// as libpng gets too.
std::uint64_t InflatedSize(const std::vector<unsigned char>& data, std::size_t from, std::uint64_t limit) {
    if (from >= data.size()) return 0;
    const wxLogNull quiet;  // a damaged stream is libpng's to report
    wxMemoryInputStream packed(data.data() + from, data.size() - from);
    wxZlibInputStream zlib(packed, wxZLIB_ZLIB);
    std::vector<char> out(std::size_t{64} << 10);
    std::uint64_t total = 0;
    while (total <= limit) {
        const std::size_t got = zlib.Read(out.data(), out.size()).LastRead();
        if (got == 0) break;
        total += got;
    }
    return total;
}

// Where the compressed part of a text or colour profile chunk starts, as
// libpng reads it; none for an iTXt whose text is not compressed.
std::optional<std::size_t> CompressedFrom(std::string_view type, const std::vector<unsigned char>& data) {
    const auto end = [&](std::size_t from) {
        const auto zero = std::find(data.begin() + std::ptrdiff_t(std::min(from, data.size())), data.end(), 0);
        return std::size_t(zero - data.begin());
    };
    const std::size_t keyword = end(0);
    // zTXt and iCCP: keyword, zero, the method, the compressed bytes.
    if (type != "iTXt") return keyword + 2;
    // iTXt: keyword, zero, the compression flag and method, a language and
    // a translated keyword each ended by a zero, the text.
    if (keyword + 1 >= data.size() || data[keyword + 1] == 0) return std::nullopt;
    return end(end(keyword + 3) + 1) + 1;
}

bool IsAnimation(std::string_view type) { return type == "acTL" || type == "fcTL" || type == "fdAT"; }
bool IsCompressed(std::string_view type) { return type == "zTXt" || type == "iTXt" || type == "iCCP"; }

}  // namespace

std::optional<std::string> PngStructureFault(wxInputStream& in, const ImageClaim& claim) {
    const wxFileOffset length = in.GetLength();
    if (length == wxInvalidOffset || in.SeekI(8) == wxInvalidOffset)
        return "is damaged: its length cannot be read.";
    const std::uint64_t end = static_cast<std::uint64_t>(length);
    std::uint64_t at = 8;
    std::uint64_t image_data = 0;
    std::uint64_t image_data_limit = 0;
    std::uint64_t other_bytes = 0;
    std::uint64_t animation_bytes = 0;
    std::uint64_t inflated = 0;
    const std::string past_end = "is damaged: a chunk runs past the end of the file.";
    std::vector<unsigned char> data;
    // Read in order, each chunk's data skipped from where the reading
    // stands: a buffered stream then reads the file once.
    for (bool first = true;; first = false) {
        // libpng reads on past the end of the file as if more data came,
        // for as long as a chunk's length says: a damaged length is a wait
        // of minutes, so every chunk up to IEND must lie inside the file.
        if (end - at < 12) return end == at ? "is damaged: the file ends before its IEND chunk." : past_end;
        std::array<unsigned char, 8> head{};
        if (in.Read(head.data(), head.size()).LastRead() != head.size()) return past_end;
        const std::uint64_t size = Big32(head.data());
        const std::string_view type(reinterpret_cast<const char*>(head.data()) + 4, 4);
        if (size > end - at - 12) return past_end;
        std::uint64_t unread = size + 4;  // the data and the CRC
        if (first) {
            // The claim has already found IHDR first; libpng refuses any
            // other length at once.
            if (size != 13) return std::nullopt;
            std::array<unsigned char, 13> ihdr{};
            if (in.Read(ihdr.data(), ihdr.size()).LastRead() != ihdr.size()) return past_end;
            unread -= ihdr.size();
            image_data_limit = PngImageDataLimit(claim.width, claim.height, ihdr[8], ihdr[9], ihdr[12] != 0);
        }
        if (type == "IEND") return std::nullopt;
        if (type == "IDAT") {
            image_data += 12 + size;
            if (image_data > image_data_limit)
                return "holds more than " + CountText(image_data_limit) + " bytes of image data, far more than its " +
                       CountText(claim.width) + " x " + CountText(claim.height) + " pixels need.";
        } else if (IsAnimation(type)) {
            // The frames after the first, which libpng passes over.
            animation_bytes += 12 + size;
            if (animation_bytes > kMaxPngAnimationBytes)
                return "holds more than " + CountText(kMaxPngAnimationBytes >> 20) +
                       " MB of animation frames: Knobwright shows only the first and opens no more.";
        } else if (!first) {
            other_bytes += 12 + size;
            if (other_bytes > kMaxPngOtherBytes)
                return "holds more than " + CountText(kMaxPngOtherBytes >> 20) +
                       " MB besides its image data: Knobwright opens no more.";
            if (IsCompressed(type)) {
                data.resize(static_cast<std::size_t>(size));
                if (in.Read(data.data(), data.size()).LastRead() != data.size()) return past_end;
                unread -= size;
                if (const std::optional<std::size_t> from = CompressedFrom(type, data))
                    inflated += InflatedSize(data, *from, kMaxPngInflatedBytes - inflated);
                if (inflated > kMaxPngInflatedBytes)
                    return "holds text or colour profiles that inflate to more than " +
                           CountText(kMaxPngInflatedBytes >> 20) + " MB: Knobwright opens no more.";
            }
        }
        at += 12 + size;
        if (in.SeekI(static_cast<wxFileOffset>(unread), wxFromCurrent) == wxInvalidOffset) return past_end;
    }
}

}  // namespace kw
