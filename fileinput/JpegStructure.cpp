#include <algorithm>
#include <vector>

#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

// Byte by byte over the stream, a block at a time.
class ByteReader {
public:
    explicit ByteReader(wxInputStream& in) : in_(in) {}
    // The next byte, or -1 at the end of the data.
    int Next() {
        if (at_ == got_) {
            got_ = in_.Read(block_.data(), block_.size()).LastRead();
            at_ = 0;
            if (got_ == 0) return -1;
        }
        return block_[at_++];
    }
    bool Skip(std::size_t count) {
        while (count > 0) {
            if (at_ == got_) {
                got_ = in_.Read(block_.data(), block_.size()).LastRead();
                at_ = 0;
                if (got_ == 0) return false;
            }
            const std::size_t step = std::min(count, got_ - at_);
            at_ += step;
            count -= step;
        }
        return true;
    }

private:
    wxInputStream& in_;
    std::vector<unsigned char> block_ = std::vector<unsigned char>(std::size_t{64} << 10);
    std::size_t got_ = 0;
    std::size_t at_ = 0;
};

}  // namespace

std::uint32_t JpegScanLimit(std::uint32_t components) {
    return kJpegScansPerComponent * std::max<std::uint32_t>(components, 1);
}

// Counts the scans as libjpeg meets them: every 0xFF followed by a byte
// other than 0x00 or 0xFF is a marker wherever it stands, in a scan's coded
// data too, and every marker but SOI, EOI, RSTn and TEM carries its length.
// Each scan of a progressive picture makes libjpeg pass over the whole
// coefficient buffer, even a scan of no data, so the count is what a file
// can make the decode cost beyond its pixels.
std::optional<std::string> JpegStructureFault(wxInputStream& in, const ImageClaim& claim) {
    if (in.SeekI(0) == wxInvalidOffset) return "is damaged: its length cannot be read.";
    ByteReader reader(in);
    if (reader.Next() != 0xFF || reader.Next() != 0xD8) return std::nullopt;
    const std::uint32_t limit = JpegScanLimit(claim.components);
    std::uint32_t scans = 0;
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
        if (byte == 0xDA && ++scans > limit)
            return "has more than " + std::to_string(limit) + " scans: a picture of " +
                   std::to_string(claim.components) +
                   (claim.components == 1 ? " colour component" : " colour components") + " needs far fewer.";
        if (!reader.Skip(static_cast<std::size_t>(length - 2))) return std::nullopt;
    }
}

}  // namespace kw
