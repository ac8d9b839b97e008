#include <algorithm>

#include "fileinput/ByteReader.h"
#include "fileinput/PictureStructure.h"

namespace kw {

std::uint32_t JpegScanLimit(std::uint32_t components) {
    return kJpegScansPerComponent * std::max<std::uint32_t>(components, 1);
}

// Counts the scans as libjpeg meets them, each once for every colour
// component it covers: every 0xFF followed by a byte other than 0x00 or 0xFF
// is a marker wherever it stands, in a scan's coded data too, and every
// marker but SOI, EOI, RSTn and TEM carries its length. Each scan of a
// progressive picture makes libjpeg pass over the blocks of every component
// it covers, even a scan of no data, so the count is what a file can make
// the decode cost beyond its pixels.
std::optional<std::string> JpegStructureFault(wxInputStream& in, const ImageClaim& claim) {
    if (in.SeekI(0) == wxInvalidOffset) return "is damaged: its length cannot be read.";
    ByteReader reader(in);
    if (reader.Next() != 0xFF || reader.Next() != 0xD8) return std::nullopt;
    const std::uint32_t limit = JpegScanLimit(claim.components);
    std::uint32_t scanned = 0;
    for (;;) {
        int byte = reader.Next();
        if (byte < 0) return std::nullopt;  // libjpeg ends the data here itself
        if (byte != 0xFF) continue;
        do byte = reader.Next();
        while (byte == 0xFF);
        if (byte < 0) return std::nullopt;
        if (byte == 0x00 || byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7)) continue;
        // EOI ends the decode; a second SOI is an error that ends it too.
        if (byte == 0xD9 || byte == 0xD8) return std::nullopt;
        const int high = reader.Next();
        const int low = reader.Next();
        if (low < 0) return std::nullopt;
        const int length = high << 8 | low;
        if (length < 2) return std::nullopt;  // libjpeg stops at a bad length
        std::size_t body = static_cast<std::size_t>(length - 2);
        if (byte == 0xDA && body > 0) {
            // A scan starts with the number of components it covers; libjpeg
            // refuses one of none or more than four.
            const int covered = reader.Next();
            if (covered < 0) return std::nullopt;
            --body;
            scanned += static_cast<std::uint32_t>(std::max(covered, 1));
            if (scanned > limit)
                return "has more than " + std::to_string(limit) +
                       " scans of a colour component (a scan of several counts once for each): a picture of " +
                       std::to_string(claim.components) +
                       (claim.components == 1 ? " colour component" : " colour components") + " needs far fewer.";
        }
        if (!reader.Skip(body)) return std::nullopt;
    }
}

}  // namespace kw
