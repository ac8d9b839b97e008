#pragma once
// Byte by byte over a stream, a block at a time: the structure walks read a
// picture once from its start, whatever stream it comes in.
#include <algorithm>
#include <cstddef>
#include <vector>

#include <wx/stream.h>

namespace kw {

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
