#pragma once
// Byte by byte over a stream, a block at a time: the structure walks read a
// picture once from its start, whatever stream it comes in. And the numbers
// that picture headers hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/stream.h>

namespace kw {

inline std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
inline std::uint32_t Little16(const unsigned char* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
inline std::uint32_t Little32(const unsigned char* p) { return Little16(p) | Little16(p + 2) << 16; }

class ByteReader {
public:
    explicit ByteReader(wxInputStream& in) : in_(in) {}
    // The next byte, or -1 at the end of the data.
    int Next() {
        if (at_ == got_ && !Refill()) return -1;
        return block_[at_++];
    }
    // False when the data ends first.
    bool Skip(std::size_t count) {
        while (count > 0) {
            if (at_ == got_ && !Refill()) return false;
            const std::size_t step = std::min(count, got_ - at_);
            at_ += step;
            count -= step;
        }
        return true;
    }

private:
    bool Refill() {
        got_ = in_.Read(block_.data(), block_.size()).LastRead();
        at_ = 0;
        return got_ > 0;
    }

    wxInputStream& in_;
    std::vector<unsigned char> block_ = std::vector<unsigned char>(std::size_t{64} << 10);
    std::size_t got_ = 0;
    std::size_t at_ = 0;
};

}  // namespace kw
