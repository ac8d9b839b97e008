#include <algorithm>
#include <array>
#include <cstdint>

#include "fileinput/ByteReader.h"
#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// wx's reader of RLE8 and RLE4 rows, without the pixels: the same codes in
// the same order, from the same place. wx writes a run's pixels wherever the
// codes have moved it, past the end of a row or of the picture too, ends a
// row as soon as it is full, and reads every code in turn, so that each one
// costs whatever it draws.
std::optional<std::string> RunLengthFault(ByteReader& codes, std::int64_t width, std::int64_t height,
                                          std::uint32_t bits) {
    const std::string past_picture = "is damaged: its run-length codes draw past its picture.";
    // An encoder that codes a row's padding too (ImageMagick does for a
    // width that is not a multiple of four) has wx start the next row with
    // the padding.
    const std::string past_row = "has run-length rows longer than its width, which wx does not read right.";
    const std::uint64_t idle_limit = static_cast<std::uint64_t>(height) + kMaxBmpIdleCodesBeyondRows;
    std::uint64_t idle = 0;
    const auto idle_fault = [&] {
        return "holds more run-length codes that draw nothing than its " + std::to_string(height) +
               " rows need: Knobwright opens no more.";
    };
    bool filled = false;  // the row before ended full, with no code to end it
    for (std::int64_t row = 0; row < height; ++row) {
        for (std::int64_t column = 0; column < width;) {
            // At the end of the data wx fails the decode, which ends it.
            const int first = codes.Next();
            const int second = codes.Next();
            if (second < 0) return std::nullopt;
            const bool run = first > 0 || second > 2;
            if (run && filled && column == 0) return past_row;
            filled = false;
            if (first > 0) {
                // A run of that many pixels of one colour, cut at the row's end.
                if (row >= height) return past_picture;
                column += std::min<std::int64_t>(first, width - column);
            } else if (second == 0) {
                // The end of a line, which is passed over at its start.
                if (column != 0) column = width;
                else if (++idle > idle_limit) return idle_fault();
                continue;
            } else if (second == 1) {
                return std::nullopt;  // the end of the picture
            } else if (second == 2) {
                // A move right and down; one below the picture draws nothing more.
                const int right = codes.Next();
                const int down = codes.Next();
                if (down < 0) return std::nullopt;
                if (((right == 0 && down == 0) || row + down >= height) && ++idle > idle_limit) return idle_fault();
                column += right;
                row += down;
                continue;
            } else {
                // That many pixels as they are, padded to an even count of bytes.
                if (row >= height) return past_picture;
                if (column + second > width) return past_row;
                column += second;
                const std::size_t bytes = bits == 8 ? std::size_t(second) : (std::size_t(second) + 1) / 2;
                if (!codes.Skip(bytes + (bytes & 1))) return std::nullopt;
            }
            filled = column >= width;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> BmpStructureFault(wxInputStream& in, const ImageClaim& claim) {
    if (in.SeekI(0) == wxInvalidOffset) return "is damaged: its length cannot be read.";
    ByteReader reader(in);
    // The file header, the info header's size and the fields up to the
    // number of colours that wx reads.
    std::array<unsigned char, 14 + 40> head{};
    std::size_t got = 0;
    for (int byte; got < head.size() && (byte = reader.Next()) >= 0;) head[got++] = static_cast<unsigned char>(byte);
    // Where the pixels start, which wx reads as a signed number: one of 2 GB
    // or more is negative for it, and the pixels follow the palette.
    const auto offset = static_cast<std::int32_t>(Little32(&head[10]));
    const std::uint32_t info = Little32(&head[14]);
    if (info == 12) {
        // OS/2's header: its depth, and a palette of three bytes a colour,
        // all 2^depth of which wx reads before the pixels.
        const std::uint32_t bits = Little16(&head[24]);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            return "is an OS/2 BMP of " + std::to_string(bits) +
                   " bits a pixel, which wx does not read right: Knobwright opens those of 1, 4, 8 or 24 bits.";
        const std::uint32_t palette_end = 14 + 12 + (bits <= 8 ? 3u << bits : 0u);
        if (offset > 0 && static_cast<std::uint32_t>(offset) < palette_end)
            return "is an OS/2 BMP whose palette holds fewer than its " + std::to_string(1u << bits) +
                   " colours, which wx does not read right.";
        return std::nullopt;
    }
    if (got < head.size()) return std::nullopt;  // wx fails on a header cut short
    const std::uint32_t bits = Little16(&head[28]);
    const std::uint32_t compression = Little32(&head[30]);
    if (!((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4))) return std::nullopt;
    // wx reads the palette right after the header, and the pixels from where
    // the file header says, unless that is further back.
    const std::uint32_t used = Little32(&head[46]);
    if (used > 256) return std::nullopt;  // wx refuses it
    const std::uint64_t palette_end = 14 + std::uint64_t{info} + 4 * std::uint64_t{used != 0 ? used : 1u << bits};
    const std::uint64_t start = std::max<std::uint64_t>(offset > 0 ? std::uint64_t(offset) : 0, palette_end);
    if (!reader.Skip(static_cast<std::size_t>(start - head.size()))) return std::nullopt;
    return RunLengthFault(reader, claim.width, claim.height, bits);
}

}  // namespace kw
