/*
 * Turns a stream into a wxImage only once cheap checks have passed, and words the refusals shown
 * to the user. DecodeImage reads the claim from the stream's start, holds it against the pixel
 * limit and then the side limit, and has the walker for that format go through the structure. Only
 * then does it rewind and let wx allocate and decode. The first check that fails ends the call
 * with an empty image.
 */
#include "fileinput/ImageDecoder.h"

#include <algorithm>
#include <new>

#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

// BMP is the fall-through: a claim holds one of three formats, so what is neither PNG nor JPEG is
// BMP.
const char* FormatName(wxBitmapType format) {
    if (format == wxBITMAP_TYPE_PNG) return "PNG";
    if (format == wxBITMAP_TYPE_JPEG) return "JPEG";
    return "BMP";
}

}  // namespace

std::string OversizedImageMessage(const std::string& path, const ImageClaim& claim, std::uint64_t limit) {
    return "The image '" + path + "' is " + std::to_string(claim.width) + " x " + std::to_string(claim.height) +
           " pixels, more than the " + std::to_string(limit) + " pixels Knobwright opens.";
}

std::string LongSideMessage(const std::string& path, const ImageClaim& claim) {
    return "The image '" + path + "' is " + std::to_string(claim.width) + " x " + std::to_string(claim.height) +
           " pixels: the canvas draws no side longer than " + std::to_string(kMaxImageSide) + " pixels.";
}

std::string UnknownFormatMessage(const std::string& path) {
    return "The image '" + path + "' is not a PNG, JPEG or BMP file: Knobwright opens only those.";
}

std::string UnsizedImageMessage(const std::string& path, wxBitmapType format) {
    return StructureMessage(path, format, "is damaged: its size cannot be read.");
}

// The fault brings its own verb and full stop, as the walkers return it.
std::string StructureMessage(const std::string& path, wxBitmapType format, const std::string& fault) {
    return std::string("The ") + FormatName(format) + " image '" + path + "' " + fault;
}

std::string OutOfMemoryMessage(const std::string& path) {
    return "There is not enough memory to open the image '" + path + "'.";
}

bool DecodeImage(wxImage& image, wxInputStream& in, const std::string& path, Reporter& reporter,
                 std::uint64_t limit) {
    // Emptied first, so that no early return below leaves the caller's old picture in place.
    image.Destroy();
    const std::optional<ImageClaim> claim = ReadImageClaim(in);
    if (!claim) {
        reporter.Report(UnknownFormatMessage(path), kImageCaption);
        return false;
    }
    if (!claim->size_known) {
        reporter.Report(UnsizedImageMessage(path, claim->format), kImageCaption);
        return false;
    }
    // The product is taken in 64 bits: 65536 x 65536 gives 4294967296, where 32 bits would wrap to
    // 0 and pass.
    if (claim->Pixels() > limit) {
        reporter.Report(OversizedImageMessage(path, *claim, limit), kImageCaption);
        return false;
    }
    // The pixel count alone does not bound a side: 40000 x 100 is only 4000000 pixels, yet too
    // long to draw.
    if (std::max(claim->width, claim->height) > kMaxImageSide) {
        reporter.Report(LongSideMessage(path, *claim), kImageCaption);
        return false;
    }
    std::optional<std::string> fault;
    if (claim->format == wxBITMAP_TYPE_PNG) fault = PngStructureFault(in, *claim);
    if (claim->format == wxBITMAP_TYPE_JPEG) fault = JpegStructureFault(in, *claim);
    if (claim->format == wxBITMAP_TYPE_BMP) fault = BmpStructureFault(in, *claim);
    if (fault) {
        reporter.Report(StructureMessage(path, claim->format, *fault), kImageCaption);
        return false;
    }
    // The walkers leave the stream anywhere, while the decoder must start at the signature.
    if (in.SeekI(0) == wxInvalidOffset) return false;
    bool decoded = false;
    try {
        decoded = image.LoadFile(in, claim->format);
    } catch (const std::bad_alloc&) {
        // decoded is still false here, so the half-built picture is dropped below.
        reporter.Report(OutOfMemoryMessage(path), kImageCaption);
    }
    // A decoder that gives up half way may leave a picture of the claimed
    // size behind; a failure keeps neither its size nor its memory.
    if (!decoded) image.Destroy();
    return decoded;
}

}  // namespace kw
