#pragma once
// Decoding the pictures users pick. A header of a few dozen bytes can claim
// billions of pixels, and a decoder reserves memory for the claim before it
// reads any pixel data: a 300-byte PNG that claims 20000 x 20000 makes wx
// reserve 2.8 GB. So the size a decoder will produce is learnt first
// (ImageClaim.h) and refused above a limit no editor picture comes near.
// wx's other decoders (GIF, ICO, TIFF, PCX, TGA, PNM, IFF, ANI...) give no
// way to learn their size before they allocate, so files of those formats
// are refused.
//
// A small file can also hold a long decode: a chunk that claims to run far
// past the end of the file, image data that inflates to far more than the
// pixels need, text that inflates to gigabytes, thousands of repeated
// progressive scans, millions of run-length codes that draw nothing. The
// structure of what passes the size check is walked first
// (PictureStructure.h), so that a decode costs time in proportion to the
// picture's pixels.
#include <cstdint>
#include <string>

#include <wx/image.h>
#include <wx/stream.h>

#include "fileinput/ImageClaim.h"
#include "fileinput/Reporter.h"

namespace kw {

// 16 Mi pixels: 4096 x 4096, or a strip of 64 frames of 512 x 512. While
// wx decodes a PNG with alpha it holds about 8 bytes per pixel, so the
// largest picture allowed costs some 130 MB, not gigabytes.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 24;
// The longest side the canvas draws, found on GTK 3 with cairo: a bitmap
// with alpha one pixel longer is taken without a word and never drawn, and
// at 32768 cairo refuses the surface and the whole canvas stops drawing.
inline constexpr std::uint32_t kMaxImageSide = 32766;
inline constexpr char kImageCaption[] = "Not the face! Not the face!";

// "The image '<path>' is W x H pixels, more than the 16777216 pixels
// Knobwright opens."
std::string OversizedImageMessage(const std::string& path, const ImageClaim& claim, std::uint64_t limit);
// "The image '<path>' is W x H pixels: the canvas draws no side longer than
// 32766 pixels."
std::string LongSideMessage(const std::string& path, const ImageClaim& claim);
// "The image '<path>' is not a PNG, JPEG or BMP file: Knobwright opens only
// those."
std::string UnknownFormatMessage(const std::string& path);
// "The PNG image '<path>' is damaged: its size cannot be read." (or JPEG,
// BMP)
std::string UnsizedImageMessage(const std::string& path, wxBitmapType format);
// "The PNG image '<path>' " followed by what is wrong with its structure.
std::string StructureMessage(const std::string& path, wxBitmapType format, const std::string& fault);
// "There is not enough memory to open the image '<path>'."
std::string OutOfMemoryMessage(const std::string& path);

// Decodes the stream (which must be seekable, read from its start) into
// image when its claim is at most limit pixels, no side is longer than the
// canvas draws, and its structure is sound. Any other outcome leaves
// image empty and gives false: a refusal is told to the reporter, a failure
// of the decoder itself is logged by wx as usual. Running out of memory in
// the decoder is caught here and reported, so no picture ends the program.
bool DecodeImage(wxImage& image, wxInputStream& in, const std::string& path, Reporter& reporter,
                 std::uint64_t limit);

}  // namespace kw
