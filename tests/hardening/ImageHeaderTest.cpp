// What the size guard reads from a picture's first bytes, before wx decodes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/ImageClaim.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

// Low byte first, as BMP stores numbers: 640 is 0x280 and becomes 80 02 00 00.
std::string Little32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// The file header is 14 bytes, "BM" and twelve zeros here, so the info header's size lands at
// offset 14 and the picture's sizes at 18. The caller picks their width: two 32-bit values, or two
// 16-bit ones for the 12-byte OS/2 header.
std::string Bmp(uint32_t info_size, const std::string& sizes) {
    return "BM" + std::string(12, '\0') + Little32(info_size) + sizes + std::string(8, '\0');
}

// Both keep only the low 16 bits, so sizes must not exceed 65535.
std::string Big16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string Little16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A segment with its marker and length; the frame header (SOF) holds sizes.
std::string JpegSegment(unsigned char marker, const std::string& body) {
    // The length counts its own two bytes but not the marker: a body of 14 bytes is written as 16.
    return std::string("\xFF") + static_cast<char>(marker) + Big16(body.size() + 2) + body;
}
std::string JpegFrame(unsigned char marker, uint32_t width, uint32_t height) {
    // Height comes before width in the file, the reverse of the parameters. The explicit length of
    // 4 keeps the final zero byte, which would otherwise end the literal.
    return JpegSegment(marker, "\x08" + Big16(height) + Big16(width) + std::string("\x01\x01\x11\x00", 4));
}
const std::string kSoi = "\xFF\xD8";

// Screen size, a 2-colour table, then frames of the given sizes.
std::string Gif(uint32_t width, uint32_t height, const std::vector<std::pair<uint32_t, uint32_t>>& frames) {
    // Signature, screen size and three more bytes make 13, which is where the row "GIF cut after
    // its screen" cuts.
    std::string g = "GIF89a" + Little16(width) + Little16(height) + std::string("\x80\x00\x00", 3) +
                    std::string(6, '\x7f');
    // Stands between the colour table and the first frame, so a reader has to step over a block to
    // find any frame.
    g += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);  // a graphic control extension
    // Each frame carries the same few bytes of image data whatever its size, so a large claim
    // costs the test nothing.
    for (const auto& [w, h] : frames)
        g += "\x2C" + std::string(4, '\0') + Little16(w) + Little16(h) +
             std::string("\x00\x02\x02\x44\x01\x00", 6);
    return g + "\x3B";
}

// An empty claim means that the reader must report no size at all for these bytes.
struct HeaderRow {
    const char* what;
    std::string bytes;
    std::optional<ImageClaim> claim;
};

TEST(ImageHeader, ReadsWhatPngBmpJpegAndGifClaimAndNothingElse) {
    const std::string png60000 = test::ReadFile(KW_HARDENING_DATA "/claims-60000x60000.png");
    // The expected pixels are a total over frames: three of 5000 x 5000 give 75000000, while width
    // and height stay 5000. With no frame left to read, the GIF's screen counts, 300 x 200 =
    // 60000. The height 0x80000000 has no positive counterpart in 32 signed bits, so the claim
    // holds it unsigned. A PNG's first chunk type sits at bytes 12 to 15, and 20 bytes end just
    // before its height.
    const HeaderRow rows[] = {
        {"PNG claiming 60000 x 60000", png60000, ImageClaim{60000, 60000, 3600000000u}},
        {"BMP, Windows header, bottom-up", Bmp(40, Little32(640) + Little32(480)), ImageClaim{640, 480, 307200}},
        {"BMP, top-down rows have a negative height",
         Bmp(124, Little32(60000) + Little32(static_cast<uint32_t>(-60000))), ImageClaim{60000, 60000, 3600000000u}},
        {"BMP, the most negative height", Bmp(40, Little32(1) + Little32(0x80000000u)),
         ImageClaim{1, 0x80000000u, 0x80000000u}},
        {"BMP, OS/2 header with 16-bit sizes", Bmp(12, std::string("\x10\x00\x20\x00", 4)), ImageClaim{16, 32, 512}},
        {"JPEG, frame after other segments and fill bytes",
         kSoi + JpegSegment(0xE0, std::string(14, 'j')) + "\xFF" + JpegSegment(0xDB, std::string(65, 'q')) +
             JpegFrame(0xC2, 65500, 65500),
         ImageClaim{65500, 65500, 4290250000u}},
        {"JPEG, arithmetic-coded frame", kSoi + JpegFrame(0xC9, 300, 200), ImageClaim{300, 200, 60000}},
        {"JPEG, a Huffman table is no frame", kSoi + JpegSegment(0xC4, "xx") + JpegFrame(0xC0, 8, 4),
         ImageClaim{8, 4, 32}},
        {"JPEG, image data before any frame", kSoi + JpegSegment(0xDA, "x") + JpegFrame(0xC0, 8, 4), std::nullopt},
        {"JPEG cut inside a segment", kSoi + JpegSegment(0xE0, std::string(14, 'j')).substr(0, 9), std::nullopt},
        {"GIF, one frame the size of the screen", Gif(12000, 12000, {{12000, 12000}}),
         ImageClaim{12000, 12000, 144000000u}},
        {"GIF, a frame larger than its screen", Gif(10, 10, {{60000, 50000}}), ImageClaim{60000, 50000, 3000000000u}},
        {"GIF, many small frames add up", Gif(5000, 5000, {{5000, 5000}, {5000, 5000}, {5000, 5000}}),
         ImageClaim{5000, 5000, 75000000u}},
        {"GIF cut after its screen", Gif(300, 200, {}).substr(0, 13), ImageClaim{300, 200, 60000}},
        {"zero bytes", "", std::nullopt},
        {"PNG cut inside its header", png60000.substr(0, 20), std::nullopt},
        {"PNG whose first chunk is not IHDR", png60000.substr(0, 12) + "IDAT" + png60000.substr(16),
         std::nullopt},
        {"text", "just some words, not a picture", std::nullopt},
        {"BMP with an unknown header size", Bmp(3, std::string(8, '\x7f')), std::nullopt},
    };
    for (const HeaderRow& row : rows) {
        SCOPED_TRACE(row.what);
        const auto claim = ReadImageClaim(row.bytes);
        // An ASSERT, so that a claim found below implies an expected one to compare with. A
        // mismatch here ends the test, and later rows don't run.
        ASSERT_EQ(claim.has_value(), row.claim.has_value());
        if (claim) {
            EXPECT_EQ(claim->width, row.claim->width);
            EXPECT_EQ(claim->height, row.claim->height);
            EXPECT_EQ(claim->pixels, row.claim->pixels);
        }
    }
}

TEST(ImageHeader, TheRefusalSaysHowBigTheImageIsAndWhatTheLimitIs) {
    EXPECT_EQ(OversizedImageMessage("/tmp/big.png", {60000, 60000, 3600000000u}),
              "The image '/tmp/big.png' is 60000 x 60000 pixels, more than the 67108864 pixels "
              "Knobwright opens.");
    // The total is three times 5000 x 5000, so the sides alone would not explain the refusal; this
    // wording gives the sum over the frames instead.
    EXPECT_EQ(OversizedImageMessage("/tmp/anim.gif", {5000, 5000, 75000000u}),
              "The image '/tmp/anim.gif' holds 75000000 pixels in its frames, more than the "
              "67108864 pixels Knobwright opens.");
}

}  // namespace
}  // namespace kw
