// Pictures whose structure would hold the decoder far longer than their
// pixels need, each refused through the loader the program uses before the
// decoder sees it; and pictures at each limit, which still decode.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fileinput/ImageFiles.h"
#include "fileinput/PictureStructure.h"
#include "support/AllocationMeter.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

using namespace kw::test;

class PictureStructure : public testing::Test {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ANI)) wxInitAllImageHandlers();
    }
    // What the reporter heard when the program loaded these bytes; a
    // refusal takes no more than a few MB, whatever the file claims.
    std::vector<Failure> Told(const std::string& bytes, std::string& path, wxSize* decoded = nullptr) {
        path = dir.Write("picture", bytes);
        RecordingReporter reporter;
        AllocationMeter meter;
        std::unique_ptr<wxImage> image = LoadImageFile(path, reporter);
        if (decoded) *decoded = image->IsOk() ? image->GetSize() : wxSize();
        if (meter.Available() && !image->IsOk()) {
            EXPECT_LT(meter.total(), 4u << 20);
        }
        return reporter.failures;
    }
    TempDir dir;
    std::string path_;
};

// Text that inflates to 1 MiB.
std::string CompressedTextChunk() { return CompressedText("Comment", std::string(1 << 20, 'x')); }

TEST_F(PictureStructure, APngThatWouldHoldTheDecoderIsRefusedAtOnce) {
    const std::string png = SolidPng(64, 64, true);
    const std::string idat_past_end = ReadFile(KW_SOURCE_DIR "/fuzz/corpus/image_claim/idat-past-eof.png");
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;
    } rows[] = {
        // libpng read 1 GB of nothing past the end for 40 s.
        {"the fuzzer's 16 x 16 PNG whose IDAT claims 1,023,410,471 bytes", idat_past_end,
         "is damaged: a chunk runs past the end of the file."},
        {"a PNG cut inside its first IDAT", ReadFile(KW_TEST_DATA_DIR "/truncated.png"),
         "is damaged: a chunk runs past the end of the file."},
        {"a PNG cut inside a chunk's header", png.substr(0, png.size() - 6),
         "is damaged: a chunk runs past the end of the file."},
        {"a PNG without IEND", WithoutEnd(png), "is damaged: the file ends before its IEND chunk."},
        {"a 64 x 64 PNG with 1 MB of image data",
         WithChunksAfterHeader(png, PngChunk("IDAT", std::string(1 << 20, '\0'))),
         "holds more than 100480 bytes of image data, far more than its 64 x 64 pixels need."},
        {"text that inflates to more than 16 MB in all", WithChunksAfterHeader(png, Repeated(CompressedTextChunk(), 17)),
         "holds text or colour profiles that inflate to more than 16 MB: Knobwright opens no more."},
        {"a compressed iTXt that inflates to more than 16 MB",
         WithChunksAfterHeader(png, InternationalText("Comment", "en", std::string((16 << 20) + 1, 'i'), true)),
         "holds text or colour profiles that inflate to more than 16 MB: Knobwright opens no more."},
        {"a text chunk of 16 MB", WithChunksAfterHeader(png, PngChunk("tEXt", "Comment" + std::string(16 << 20, '\0'))),
         "holds more than 16 MB besides its image data: Knobwright opens no more."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string path;
        const std::vector<Failure> told = Told(row.bytes, path);
        EXPECT_EQ(told, (std::vector<Failure>{{"The PNG image '" + path + "' " + row.fault, kImageCaption}}));
    }
}

TEST_F(PictureStructure, APngAtEachLimitStillDecodes) {
    const std::string png = SolidPng(64, 64, true);
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"text that inflates to 16 MB in all", WithChunksAfterHeader(png, Repeated(CompressedTextChunk(), 16))},
        // Only compressed text is inflated: 16 MB of the same text as it is.
        {"an iTXt of 7 MB, not compressed",
         WithChunksAfterHeader(png, InternationalText("Comment", "en", std::string(7 << 20, 'i')) +
                                        Repeated(CompressedTextChunk(), 16))},
        {"its image data in one-byte chunks",
         [&] {
             // wx writes one IDAT; the same bytes in chunks of one byte each.
             const std::size_t idat = ChunkAt(png, "IDAT");
             const std::uint32_t size = Big32At(png, idat);
             std::string chunks;
             for (std::uint32_t i = 0; i < size; ++i) chunks += PngChunk("IDAT", png.substr(idat + 8 + i, 1));
             return png.substr(0, idat) + chunks + png.substr(idat + 12 + size);
         }()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string path;
        wxSize decoded;
        EXPECT_EQ(Told(row.bytes, path, &decoded), std::vector<Failure>{});
        EXPECT_EQ(decoded, wxSize(64, 64));
    }
}

// Twice the filtered rows, 32 bytes a row, and 64 KiB: counted by hand.
TEST_F(PictureStructure, TheImageDataLimitCountsEveryInterlacePass) {
    EXPECT_EQ(PngImageDataLimit(64, 64, 8, 6, false), 2u * 64 * (1 + 256) + 32 * 64 + 65536);
    // Adam7 passes of a 3 x 3 RGB picture: 1x1, -, -, 1x1, 2x1, 1x2 and 3x1
    // pixels, 6 rows holding 33 bytes.
    EXPECT_EQ(PngImageDataLimit(3, 3, 8, 2, true), 2u * 33 + 32 * 6 + 65536);
    // 16-bit grey and alpha: 4 bytes a pixel.
    EXPECT_EQ(PngImageDataLimit(10, 1, 16, 4, false), 2u * 41 + 32 + 65536);
}

TEST_F(PictureStructure, AJpegWithMoreScansThanItsComponentsNeedIsRefused) {
    const auto refusal = [](const std::string& path, int components, std::uint32_t limit) {
        return std::vector<Failure>{{"The JPEG image '" + path + "' has more than " + std::to_string(limit) +
                                         " scans of a colour component (a scan of several counts once for each): a "
                                         "picture of " +
                                         std::to_string(components) +
                                         (components == 1 ? " colour component" : " colour components") +
                                         " needs far fewer.",
                                     kImageCaption}};
    };
    for (const int components : {1, 3, 4}) {
        SCOPED_TRACE(components);
        const std::uint32_t limit = JpegScanLimit(components);
        EXPECT_EQ(limit, 16u * components);
        // A scan's coded data may hold stuffed bytes and restart markers;
        // a segment's body may hold what looks like a scan marker.
        const std::string scan = DcScan() + "\xFF\x00\x01\xFF\xD3\x02" +
                                 JpegSegment(0xE1, std::string("\xFF\xDA\x00\x08", 4));
        const std::string at_limit = ProgressiveJpeg(256, 256, components, Repeated(scan, limit));
        wxMemoryInputStream in(at_limit.data(), at_limit.size());
        const auto claim = ReadImageClaim(in);
        ASSERT_TRUE(claim && claim->size_known);
        EXPECT_EQ(claim->components, std::uint32_t(components));
        wxMemoryInputStream walk(at_limit.data(), at_limit.size());
        EXPECT_EQ(JpegStructureFault(walk, *claim), std::nullopt);

        std::string path;
        const std::vector<Failure> told = Told(ProgressiveJpeg(256, 256, components, Repeated(scan, limit + 1)), path);
        EXPECT_EQ(told, refusal(path, components, limit));

        // A scan over every component costs a pass over each: 16 of them are
        // as many as 16 a component, and decode; one more is refused.
        wxSize decoded;
        EXPECT_EQ(Told(ArithmeticJpeg(256, 256, components, Repeated(InterleavedDcScan(components), 16)), path, &decoded),
                  std::vector<Failure>{});
        EXPECT_EQ(decoded, wxSize(256, 256));
        const std::vector<Failure> interleaved =
            Told(ArithmeticJpeg(256, 256, components, Repeated(InterleavedDcScan(components), 17)), path);
        EXPECT_EQ(interleaved, refusal(path, components, limit));
    }
}

// An animated PNG whose frames after the first run to 2 GB: a sparse file,
// which the walk passes over by its chunks' lengths.
TEST_F(PictureStructure, AnAnimationOfMoreThanAGigabyteIsRefusedBeforeItsFramesAreRead) {
    const std::string png = AnimatedPng(SolidPng(64, 64), 2);
    const std::size_t fdat = ChunkAt(png, "fdAT");
    const std::uint32_t frame = 0x7FFFFFFF;
    path_ = dir.File("animated.png");
    {
        std::ofstream out(path_, std::ios::binary);
        out << png.substr(0, fdat) << Be32(frame) << "fdAT";
        out.seekp(std::streamoff(frame) + 4, std::ios::cur);  // the frame's data and CRC: a hole
        out << png.substr(png.size() - 12);                   // IEND
    }
    RecordingReporter reporter;
    EXPECT_FALSE(LoadImageFile(path_, reporter)->IsOk());
    EXPECT_EQ(reporter.failures,
              (std::vector<Failure>{{"The PNG image '" + path_ +
                                         "' holds more than 1024 MB of animation frames: Knobwright shows only the "
                                         "first and opens no more.",
                                     kImageCaption}}));
}

TEST_F(PictureStructure, ABmpThatWxWouldMisreadOrThatWouldHoldItIsRefused) {
    const wxImage two(5, 3);
    std::string os2_16 = Os2Bmp(two, 24);
    os2_16[24] = 16;  // the depth
    std::string short_palette = Os2Bmp(two, 4);
    short_palette[10] = char(14 + 12 + 3 * 2);  // pixels right after two colours
    const std::string line_end("\0\0", 2), end("\0\1", 2);
    const auto run = [](int count, int grey) { return std::string{char(count), char(grey)}; };
    const auto rows_of = [&](const std::string& row, int count) { return Repeated(row + line_end, count) + end; };
    // The fuzzer's find: wx reads the pixels' offset as a signed number, so
    // one of 2 GB or more has them follow the palette; the codes there drew
    // below the picture's memory.
    std::string negative_offset = Rle8Bmp(3, 3, std::string("\0\2\0\3", 4) + std::string{'\1', '\11', '\0', '\1'});
    negative_offset[13] = '\x80';
    const std::string idle = "holds more run-length codes that draw nothing than its 3 rows need: Knobwright opens no more.";
    const std::string longer = "has run-length rows longer than its width, which wx does not read right.";
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;
    } rows[] = {
        {"an OS/2 BMP of 16 bits a pixel", os2_16,
         "is an OS/2 BMP of 16 bits a pixel, which wx does not read right: Knobwright opens those of 1, 4, 8 or 24 "
         "bits."},
        {"an OS/2 BMP whose palette is cut short", short_palette,
         "is an OS/2 BMP whose palette holds fewer than its 16 colours, which wx does not read right."},
        // As ImageMagick codes a row of 3 pixels: 4 of them, padding and all.
        {"run-length rows coded with their padding", Rle8Bmp(3, 3, rows_of(Repeated(run(1, 9), 4), 3)), longer},
        {"a row of pixels as they are that runs past its end",
         Rle8Bmp(3, 3, rows_of(std::string("\0\4\1\2\3\4", 6), 3)), longer},
        {"a move below the picture, then a run", Rle8Bmp(3, 3, std::string("\0\2\0\3", 4) + run(1, 9) + end),
         "is damaged: its run-length codes draw past its picture."},
        {"the same where the pixels' offset is 2 GB more", negative_offset,
         "is damaged: its run-length codes draw past its picture."},
        {"a move by nothing, once a row and 64 times more",
         Rle8Bmp(3, 3, Repeated(std::string("\0\2\0\0", 4), 3 + 65) + rows_of(run(3, 9), 3)), idle},
        {"millions of line ends at the start of a line",
         Rle8Bmp(3, 3, Repeated(line_end, 1 << 20) + rows_of(run(3, 9), 3)), idle},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string path;
        const std::vector<Failure> told = Told(row.bytes, path);
        EXPECT_EQ(told, (std::vector<Failure>{{"The BMP image '" + path + "' " + row.fault, kImageCaption}}));
    }
    // What an encoder writes: a line end after each full row, here and at the
    // most moves by nothing besides.
    std::string path;
    wxSize decoded;
    EXPECT_EQ(Told(Rle8Bmp(3, 3, Repeated(std::string("\0\2\0\0", 4), 64) + rows_of(run(3, 9), 3)), path, &decoded),
              std::vector<Failure>{});
    EXPECT_EQ(decoded, wxSize(3, 3));
}

// The canvas draws no longer side (see the canvas's own test of the edge).
TEST_F(PictureStructure, ASideLongerThanTheCanvasDrawsIsRefusedAtItsEdge) {
    const struct {
        const char* what;
        std::function<std::string(int side)> make;
        wxSize at_edge, past_edge;
    } rows[] = {
        {"a wide PNG", [](int side) { return SolidPng(side, 1); }, {32766, 1}, {32767, 1}},
        {"a tall PNG", [](int side) { return SolidPng(1, side); }, {1, 32766}, {1, 32767}},
        {"a tall JPEG", [](int side) { return Encoded(wxImage(8, side), wxBITMAP_TYPE_JPEG); }, {8, 32766}, {8, 32767}},
        {"a wide BMP", [](int side) { return BmpFile(40, side, 1); }, {32766, 1}, {32767, 1}},
    };
    ASSERT_EQ(kMaxImageSide, 32766u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string path;
        wxSize decoded;
        EXPECT_EQ(Told(row.make(32766), path, &decoded), std::vector<Failure>{});
        EXPECT_EQ(decoded, row.at_edge);
        EXPECT_EQ(Told(row.make(32767), path, &decoded),
                  (std::vector<Failure>{{"The image '" + path + "' is " + std::to_string(row.past_edge.x) + " x " +
                                             std::to_string(row.past_edge.y) +
                                             " pixels: the canvas draws no side longer than 32766 pixels.",
                                         kImageCaption}}));
        EXPECT_EQ(decoded, wxSize());
    }
}

}  // namespace
}  // namespace kw
