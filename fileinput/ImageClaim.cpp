#include "fileinput/ImageClaim.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include <wx/mstream.h>

#include <jpeglib.h>

#include "fileinput/ByteReader.h"

namespace kw {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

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

}  // namespace kw
