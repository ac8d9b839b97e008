#pragma once
// The format and size of a picture as its decoder will see them, learnt
// from the first bytes before the decoder takes any memory. The size must be
// the one the decoder itself will use, not a second guess: any difference
// between a hand-written header reader and the decoder is a way around a
// limit on it. Only three formats qualify. libpng reads a PNG's size from
// the fixed place right after the signature and refuses a file whose first
// chunk is not IHDR, so those eight bytes are exactly its size; a JPEG's
// size is asked of libjpeg, the very library wx decodes it with; wx reads a
// BMP's size from fixed places of its info header, which is read here only
// in the variants whose layout puts it there.
#include <cstdint>
#include <optional>
#include <string_view>

#include <wx/image.h>
#include <wx/stream.h>

namespace kw {

struct ImageClaim {
    wxBitmapType format = wxBITMAP_TYPE_INVALID;  // PNG, JPEG or BMP
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // False when the file starts like that format but the decoder could not
    // learn a size from it: it is refused too, since the decoder might still
    // find one further on.
    bool size_known = true;
    // The colour components of a JPEG's frame, as libjpeg read them.
    std::uint32_t components = 0;
    std::uint64_t Pixels() const { return std::uint64_t{width} * height; }
};

// The format and size the decoder will produce from the stream, read from
// its start; none for content of any other format. The stream is left
// where reading stopped.
std::optional<ImageClaim> ReadImageClaim(wxInputStream& in);
std::optional<ImageClaim> ReadImageClaim(std::string_view bytes);

}  // namespace kw
