// The picture guard and the decode behind it cost time in proportion to the
// picture's pixels, whatever the file holds: checked as growth (ten times the
// input must cost well under the hundred times a check that grows with the
// square would take; ten times the structure around the same pixels must
// cost about the same; see CpuTime.h) and against a plain picture of the same
// pixels, never against a clock, since the machines running tests are shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fileinput/ImageFiles.h"
#include "fileinput/PictureStructure.h"
#include "support/CpuTime.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

using namespace kw::test;

// Ten times the structure around the same pixels: the geometric middle of
// costing the same (1) and costing ten times as much.
constexpr double kTenfoldFlatLimit = 3.16;
// A picture against a plain one of its pixels: the costliest structure
// allowed may cost a few plain decodes, not the tens that a stall is.
constexpr double kLittleMoreLimit = 3;

// A PNG whose image data comes in `count` one-byte chunks, and then a chunk
// that runs past the end of the file.
std::string ChunksThenPastEnd(int count) {
    const std::string png = SolidPng(1024, 1024);
    return png.substr(0, 33) + Repeated(PngChunk("IDAT", "\0"), std::size_t(count)) + Be32(1000) + "IDAT";
}

TEST(PictureGrowth, TheGuardAndTheDecodeGrowLinearlyWithThePicture) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    const struct {
        const char* what;
        std::function<std::string(int)> make;
        bool decodes;
    } rows[] = {
        {"decoding a PNG of 256 x 256 pixels a unit", [](int n) { return SolidPng(256, 256 * n, true); }, true},
        {"decoding a JPEG", [](int n) { return Encoded(wxImage(256, 256 * n), wxBITMAP_TYPE_JPEG); }, true},
        {"decoding a BMP", [](int n) { return BmpFile(40, 256, 256 * n); }, true},
        {"refusing a PNG of 2,000 chunks a unit, the last past the end",
         [](int n) { return ChunksThenPastEnd(2000 * n); }, false},
        {"refusing a PNG of far too much image data",
         [](int n) { return WithChunksAfterHeader(SolidPng(64, 64), PngChunk("IDAT", std::string(n << 20, '\0'))); },
         false},
        {"decoding a PNG of 300 text chunks a unit",
         [](int n) { return WithChunksAfterHeader(SolidPng(64, 64), Repeated(PngChunk("tEXt", "a b"), 300 * n)); },
         true},
        {"refusing a JPEG of too many scans, 10 kB of coded data each",
         [](int n) {
             return ProgressiveJpeg(4096, 4096, 1, Repeated(DcScan() + std::string(10000, '\x55'), 100 * n));
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto decode = [&row](int units) {
            return [&row, bytes = row.make(units)] {
                RecordingReporter reporter;
                wxImage image;
                wxMemoryInputStream in(bytes.data(), bytes.size());
                EXPECT_EQ(DecodeImage(image, in, "picture", reporter, kMaxImagePixels), row.decodes) << testing::PrintToString(
                    reporter.failures);
            };
        };
        const auto [small, large] = LeastCpuSecondsByTurns(decode(1), decode(10));
        // A floor of a millisecond keeps timer noise from passing for growth.
        EXPECT_LT(large, kTenfoldGrowthLimit * std::max(small, 1e-3))
            << small << " s for the small picture, " << large << " s for ten times its size";
    }
}

// Decodes the bytes from memory, as the program would decode its file.
std::function<void()> FromMemory(std::string bytes, bool decodes) {
    return [bytes = std::move(bytes), decodes] {
        RecordingReporter reporter;
        wxImage image;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        EXPECT_EQ(DecodeImage(image, in, "picture", reporter, kMaxImagePixels), decodes) << testing::PrintToString(reporter.failures);
    };
}

// The same pixels in ever more structure: ten times of it costs no more
// than the square root of ten times as much, the middle of costing the same
// and growing with it. Each unit of structure is past its limit, and a
// refusal within a millisecond is as quick as the timer tells.
TEST(PictureGrowth, TenTimesTheStructureAroundTheSamePixelsCostsTheSame) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    const std::string move_by_nothing("\0\2\0\0", 4);
    const struct {
        const char* what;
        std::function<std::string(int)> make;
    } rows[] = {
        // wx read every code in turn: 40 MB of them held the window for 23 s.
        {"a run-length coded BMP of 256 x 256 whose 1,000,000 codes a unit draw nothing",
         [&](int n) { return Rle8Bmp(256, 256, Repeated(move_by_nothing, 1000000 * std::size_t(n)) + Rle8Rows(256, 256)); }},
        {"a PNG of 64 x 64 whose text inflates to 32 MB a unit",
         [](int n) {
             return WithChunksAfterHeader(SolidPng(64, 64),
                                          Repeated(CompressedText("Comment", std::string(8 << 20, 'x')), 4 * n));
         }},
        {"a CMYK JPEG of 256 x 256 with 100 scans a unit, each over all four components",
         [](int n) { return ArithmeticJpeg(256, 256, 4, Repeated(InterleavedDcScan(4), 100 * n)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto [small, large] = LeastCpuSecondsByTurns(FromMemory(row.make(1), false), FromMemory(row.make(10), false));
        EXPECT_LT(large, kTenfoldFlatLimit * std::max(small, 1e-3))
            << small << " s for the structure, " << large << " s for ten times of it";
    }
}

// A picture costs little more than a plain one of its pixels, however it
// comes: from its file rather than from memory, or with the costliest
// structure the guard lets through.
TEST(PictureGrowth, APictureCostsLittleMoreThanAPlainOneOfItsPixels) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    TempDir dir;
    const auto from_file = [&dir](const std::string& bytes) {
        return [path = dir.Write("picture-" + std::to_string(bytes.size()), bytes)] {
            RecordingReporter reporter;
            // The last picture of the file is let go first, so each load decodes.
            EXPECT_TRUE(LoadImageFile(path, reporter)->IsOk()) << testing::PrintToString(reporter.failures);
        };
    };
    const std::string bmp = BmpFile(40, 1024, 1024);
    // Pixels that do not compress, so that the decoder reads all of a large file.
    wxImage noise(512, 512);
    std::uint32_t seed = 1;
    for (unsigned char *p = noise.GetData(), *end = p + 512 * 512 * 3; p != end; ++p) *p = (seed = seed * 1664525u + 1013904223u) >> 24;
    const std::string png = AnimatedPng(Encoded(noise, wxBITMAP_TYPE_PNG), 10);
    const struct {
        const char* what;
        std::function<void()> picture;
        std::function<void()> plain;
    } rows[] = {
        // wx's BMP reader reads a byte at a time: 358 kB took 357,095 reads.
        {"a BMP of 1024 x 1024 from its file, against its bytes in memory", from_file(bmp), FromMemory(bmp, true)},
        // wx's own buffered stream would shrink its buffer to the 12 bytes of
        // IEND that the guard read last, and the decode read 12 at a time.
        {"an animated PNG of 10 frames of 512 x 512 from its file, against its bytes in memory", from_file(png),
         FromMemory(png, true)},
        // 64 such scans of a 4096 x 4096 picture held the window for 6.4 s.
        {"a CMYK JPEG of 1024 x 1024 with the most scans over all its components, against one such scan",
         FromMemory(ArithmeticJpeg(1024, 1024, 4, Repeated(InterleavedDcScan(4), JpegScanLimit(4) / 4)), true),
         FromMemory(ArithmeticJpeg(1024, 1024, 4, InterleavedDcScan(4)), true)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto [picture, plain] = LeastCpuSecondsByTurns(row.picture, row.plain);
        EXPECT_LT(picture, kLittleMoreLimit * std::max(plain, 1e-3))
            << picture << " s for the picture, " << plain << " s for the plain one";
    }
}

}  // namespace
}  // namespace kw
