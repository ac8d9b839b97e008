// The picture guard and the decode behind it cost time in proportion to the
// file, whatever it holds: checked as growth (ten times the input must cost
// well under the hundred times a check that grows with the square would take;
// see CpuTime.h), never against a clock, since the machines running tests are
// shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fileinput/ImageClaim.h"
#include "fileinput/PictureStructure.h"
#include "support/CpuTime.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"

namespace kw {
namespace {

using namespace kw::test;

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
        {"refusing a PNG of too many chunks",
         [](int n) { return WithChunksAfterHeader(SolidPng(64, 64), Repeated(PngChunk("tEXt", "a b"), 300 * n)); },
         false},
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
                EXPECT_EQ(DecodeImage(image, in, "picture", reporter), row.decodes) << testing::PrintToString(
                    reporter.failures);
            };
        };
        const auto [small, large] = LeastCpuSecondsByTurns(decode(1), decode(10));
        // A floor of a millisecond keeps timer noise from passing for growth.
        EXPECT_LT(large, kTenfoldGrowthLimit * std::max(small, 1e-3))
            << small << " s for the small picture, " << large << " s for ten times its size";
    }
}

}  // namespace
}  // namespace kw
