#include <algorithm>
#include <array>
#include <string_view>

#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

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

std::optional<std::string> PngStructureFault(wxInputStream& in, const ImageClaim& claim) {
    const wxFileOffset length = in.GetLength();
    if (length == wxInvalidOffset || in.SeekI(8) == wxInvalidOffset)
        return "is damaged: its length cannot be read.";
    const std::uint64_t end = static_cast<std::uint64_t>(length);
    std::uint64_t at = 8;
    std::uint64_t image_data = 0;
    std::uint64_t image_data_limit = 0;
    std::uint64_t other_bytes = 0;
    std::uint32_t others = 0;
    std::uint32_t compressed = 0;
    const std::string past_end = "is damaged: a chunk runs past the end of the file.";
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
        if (first) {
            // The claim has already found IHDR first; libpng refuses any
            // other length at once.
            if (size != 13) return std::nullopt;
            std::array<unsigned char, 13> ihdr{};
            if (in.Read(ihdr.data(), ihdr.size()).LastRead() != ihdr.size()) return past_end;
            image_data_limit = PngImageDataLimit(claim.width, claim.height, ihdr[8], ihdr[9], ihdr[12] != 0);
        }
        if (type == "IEND") return std::nullopt;
        if (type == "IDAT") {
            image_data += 12 + size;
            if (image_data > image_data_limit)
                return "holds more than " + CountText(image_data_limit) + " bytes of image data, far more than its " +
                       CountText(claim.width) + " x " + CountText(claim.height) + " pixels need.";
        } else if (!first) {
            other_bytes += 12 + size;
            if (++others > kMaxPngOtherChunks)
                return "holds more than " + CountText(kMaxPngOtherChunks) +
                       " chunks besides its image data: Knobwright opens no more.";
            if ((type == "zTXt" || type == "iTXt" || type == "iCCP") && ++compressed > kMaxPngCompressedChunks)
                return "holds more than " + CountText(kMaxPngCompressedChunks) +
                       " compressed text or colour profile chunks: Knobwright opens no more.";
            if (other_bytes > kMaxPngOtherBytes)
                return "holds more than " + CountText(kMaxPngOtherBytes >> 20) +
                       " MB besides its image data: Knobwright opens no more.";
        }
        at += 12 + size;
        if (in.SeekI(static_cast<wxFileOffset>(at)) == wxInvalidOffset) return past_end;
    }
}

}  // namespace kw
