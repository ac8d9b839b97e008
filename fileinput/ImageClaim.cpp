#include "fileinput/ImageClaim.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <new>
#include <vector>

#include <wx/mstream.h>

#include <jpeglib.h>

#include "fileinput/PictureStructure.h"

namespace kw {

namespace {

const char* FormatName(wxBitmapType format) {
    if (format == wxBITMAP_TYPE_PNG) return "PNG";
    if (format == wxBITMAP_TYPE_JPEG) return "JPEG";
    return "BMP";
}

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t Little16(const unsigned char* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
std::uint32_t Little32(const unsigned char* p) { return Little16(p) | Little16(p + 2) << 16; }

// The Windows info headers: BITMAPINFOHEADER (40), its two extensions with
// colour masks (52, 56), and the V4 (108) and V5 (124) headers. All keep a
// signed 32-bit width and height at the same place, which is where wx reads
// them whatever the header's size says, and a negative height stands for
// rows stored top down. OS/2's BITMAPCOREHEADER (12) keeps 16-bit sizes
// there, which wx reads as such when the header says 12 bytes; a side of
// 32768 or more, which wx would read as negative, is longer than the canvas
// draws anyway. Every other size is refused.
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kBmpSizeEnd = kBmpFileHeader + 12;

std::optional<ImageClaim> BmpClaim(const unsigned char* head, std::size_t got) {
    if (got < 2 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
    ImageClaim unsized{wxBITMAP_TYPE_BMP, 0, 0, false};
    if (got < kBmpSizeEnd) return unsized;
    const std::uint32_t info = Little32(head + kBmpFileHeader);
    if (info == 12) {
        const std::uint32_t width = Little16(head + kBmpFileHeader + 4);
        const std::uint32_t height = Little16(head + kBmpFileHeader + 6);
        if (width == 0 || height == 0) return unsized;
        return ImageClaim{wxBITMAP_TYPE_BMP, width, height};
    }
    if (info != 40 && info != 52 && info != 56 && info != 108 && info != 124) return unsized;
    const auto width = static_cast<std::int32_t>(Little32(head + kBmpFileHeader + 4));
    const auto height = static_cast<std::int32_t>(Little32(head + kBmpFileHeader + 8));
    if (width <= 0 || height == 0 || height == INT32_MIN) return unsized;
    return ImageClaim{wxBITMAP_TYPE_BMP, static_cast<std::uint32_t>(width),
                      static_cast<std::uint32_t>(height < 0 ? -height : height)};
}

std::optional<ImageClaim> PngClaim(const unsigned char* head) {
    if (!std::equal(std::begin(kPngSignature), std::end(kPngSignature), head)) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(head) + 12, 4) != "IHDR")
        return ImageClaim{wxBITMAP_TYPE_PNG, 0, 0, false};
    return ImageClaim{wxBITMAP_TYPE_PNG, Big32(head + 16), Big32(head + 20)};
}

// libjpeg reads the stream through this source, so that it finds the size
// exactly as it will when wx decodes the same bytes.
struct StreamSource {
    jpeg_source_mgr manager{};
    wxInputStream* in = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(4096);
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillBuffer(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<StreamSource*>(cinfo->src);
    std::size_t got = source->in->Read(source->buffer.data(), source->buffer.size()).LastRead();
    if (got == 0) {
        // As libjpeg's own sources do at the end of the data: a fake end of
        // image, so that a cut file ends the header read with an error.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer.data();
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipData(j_decompress_ptr cinfo, long count) {
    auto* source = reinterpret_cast<StreamSource*>(cinfo->src);
    if (count <= 0) return;
    while (count > static_cast<long>(source->manager.bytes_in_buffer)) {
        count -= static_cast<long>(source->manager.bytes_in_buffer);
        FillBuffer(cinfo);
    }
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

struct QuietErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
};

[[noreturn]] void EscapeOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<QuietErrors*>(cinfo->err)->escape, 1);
}
void IgnoreMessage(j_common_ptr) {}

// Plain data only between setjmp and the calls that may jump back to it, so
// that the jump skips no destructor.
bool ReadJpegSize(jpeg_decompress_struct& cinfo, QuietErrors& errors, ImageClaim& claim) {
    if (setjmp(errors.escape)) return false;
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    claim.width = cinfo.image_width;
    claim.height = cinfo.image_height;
    claim.components = static_cast<std::uint32_t>(cinfo.num_components);
    return true;
}

std::optional<ImageClaim> JpegClaim(wxInputStream& in) {
    StreamSource source;
    source.in = &in;
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillBuffer;
    source.manager.skip_input_data = SkipData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;

    QuietErrors errors;
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeOnError;
    errors.manager.output_message = IgnoreMessage;
    jpeg_create_decompress(&cinfo);
    cinfo.src = &source.manager;
    ImageClaim claim{wxBITMAP_TYPE_JPEG};
    claim.size_known = ReadJpegSize(cinfo, errors, claim);
    jpeg_destroy_decompress(&cinfo);
    return claim;
}

}  // namespace

std::optional<ImageClaim> ReadImageClaim(wxInputStream& in) {
    constexpr std::size_t kPngSizeEnd = 24;
    std::array<unsigned char, std::max(kPngSizeEnd, kBmpSizeEnd)> head{};
    const std::size_t got = in.Read(head.data(), head.size()).LastRead();
    if (got >= sizeof kPngSignature) {
        if (got < kPngSizeEnd) {
            if (std::equal(std::begin(kPngSignature), std::end(kPngSignature), head.begin()))
                return ImageClaim{wxBITMAP_TYPE_PNG, 0, 0, false};
        } else if (auto png = PngClaim(head.data())) {
            return png;
        }
    }
    if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        in.SeekI(0);
        return JpegClaim(in);
    }
    return BmpClaim(head.data(), got);
}

std::optional<ImageClaim> ReadImageClaim(std::string_view bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ReadImageClaim(in);
}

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

std::string StructureMessage(const std::string& path, wxBitmapType format, const std::string& fault) {
    return std::string("The ") + FormatName(format) + " image '" + path + "' " + fault;
}

std::string OutOfMemoryMessage(const std::string& path) {
    return "There is not enough memory to open the image '" + path + "'.";
}

bool DecodeImage(wxImage& image, wxInputStream& in, const std::string& path, Reporter& reporter,
                 std::uint64_t limit) {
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
    if (claim->Pixels() > limit) {
        reporter.Report(OversizedImageMessage(path, *claim, limit), kImageCaption);
        return false;
    }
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
    if (in.SeekI(0) == wxInvalidOffset) return false;
    bool decoded = false;
    try {
        decoded = image.LoadFile(in, claim->format);
    } catch (const std::bad_alloc&) {
        reporter.Report(OutOfMemoryMessage(path), kImageCaption);
    }
    // A decoder that gives up half way may leave a picture of the claimed
    // size behind; a failure keeps neither its size nor its memory.
    if (!decoded) image.Destroy();
    return decoded;
}

}  // namespace kw
