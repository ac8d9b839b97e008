#pragma once
// The structure of a picture that passed the size check, walked before the
// decoder is given it. Each limit keeps what the decoder does in proportion
// to the pixels it produces; none comes near a picture any painting program
// writes.
#include <cstdint>
#include <optional>
#include <string>

#include <wx/stream.h>

#include "fileinput/ImageClaim.h"

namespace kw {

// Chunks besides IHDR, IDAT and IEND (text, colour profiles, EXIF...): as
// many as the file holds, since libpng keeps no more than 1000 of them and
// passes over the rest, but no more bytes than this.
inline constexpr std::uint64_t kMaxPngOtherBytes = std::uint64_t{16} << 20;
// What zTXt, compressed iTXt and iCCP chunks inflate to, all together:
// libpng inflates each one in full, up to 8 MB, while it reads the header
// (some 25 ms for 8 MB), and two thousand of them held the window for 21 s.
// Uncompressed text costs no more than its bytes.
inline constexpr std::uint64_t kMaxPngInflatedBytes = std::uint64_t{16} << 20;
// The frames of an animated PNG after the first (acTL, fcTL, fdAT): libpng
// knows nothing of them and passes over their bytes, some 0.1 s for 250 MB,
// and the picture is the first frame.
inline constexpr std::uint64_t kMaxPngAnimationBytes = std::uint64_t{1} << 30;
// Scans of one colour component, per component of the frame: a scan of
// several components counts once for each. Each is a pass over that
// component's every block, some 6 ms for a 4096 x 4096 one, even when the
// scan holds no data. libjpeg's own progression sends a colour picture in
// 10 scans that cover a component 12 times; 16 a component leave room for a
// script that splits each component into four bands refined three times,
// and keep the most empty scans allowed over a 4096 x 4096 CMYK picture at
// about half a second.
inline constexpr std::uint32_t kJpegScansPerComponent = 16;
// Run-length codes of a BMP that draw nothing (a move by nothing, a line
// end at the start of a line): beyond one a row, which an encoder writes
// after each full row. wx reads every code in turn whatever it does, so
// ten million of them (40 MB) held the window for 17 s.
inline constexpr std::uint32_t kMaxBmpIdleCodesBeyondRows = 64;

// The bytes of IDAT chunks, headers included, that a PNG of that header may
// hold: twice the filtered rows it inflates to (zlib's worst case adds an
// eighth), room for a flush and a chunk of its own after every row, and
// 64 KiB to spare.
std::uint64_t PngImageDataLimit(std::uint32_t width, std::uint32_t height, unsigned bit_depth,
                                unsigned colour_type, bool interlaced);
std::uint32_t JpegScanLimit(std::uint32_t components);

// What is wrong with the picture's structure, as the end of a sentence that
// starts "The PNG image '<path>' ", or none when it may be decoded. The
// stream is read from its start (it must be seekable) and left anywhere.
std::optional<std::string> PngStructureFault(wxInputStream& in, const ImageClaim& claim);
std::optional<std::string> JpegStructureFault(wxInputStream& in, const ImageClaim& claim);
std::optional<std::string> BmpStructureFault(wxInputStream& in, const ImageClaim& claim);

}  // namespace kw
