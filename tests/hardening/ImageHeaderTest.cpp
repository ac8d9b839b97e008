// What the size guard reads from a picture's first bytes, before wx decodes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/ImageFile.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

std::string Little32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

std::string Bmp(uint32_t info_size, const std::string& sizes) {
    return "BM" + std::string(12, '\0') + Little32(info_size) + sizes + std::string(8, '\0');
}

struct HeaderRow {
    const char* what;
    std::string bytes;
    std::optional<std::pair<uint32_t, uint32_t>> size;
};

TEST(ImageHeader, ReadsTheClaimedSizeOfPngAndBmpAndNothingElse) {
    const std::string png60000 = test::ReadFile(KW_HARDENING_DATA "/claims-60000x60000.png");
    const HeaderRow rows[] = {
        {"PNG claiming 60000 x 60000", png60000, {{60000, 60000}}},
        {"BMP, Windows header, bottom-up", Bmp(40, Little32(640) + Little32(480)), {{640, 480}}},
        {"BMP, top-down rows have a negative height",
         Bmp(124, Little32(60000) + Little32(static_cast<uint32_t>(-60000))), {{60000, 60000}}},
        {"BMP, the most negative height",
         Bmp(40, Little32(1) + Little32(0x80000000u)), {{1, 0x80000000u}}},
        {"BMP, OS/2 header with 16-bit sizes", Bmp(12, std::string("\x10\x00\x20\x00", 4)), {{16, 32}}},
        {"zero bytes", "", std::nullopt},
        {"PNG cut inside its header", png60000.substr(0, 20), std::nullopt},
        {"PNG whose first chunk is not IHDR", png60000.substr(0, 12) + "IDAT" + png60000.substr(16),
         std::nullopt},
        {"text", "just some words, not a picture", std::nullopt},
        {"BMP with an unknown header size", Bmp(3, std::string(8, '\x7f')), std::nullopt},
    };
    for (const HeaderRow& row : rows) {
        SCOPED_TRACE(row.what);
        const auto size = ReadImageDimensions(row.bytes);
        ASSERT_EQ(size.has_value(), row.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, row.size->first);
            EXPECT_EQ(size->height, row.size->second);
        }
    }
}

TEST(ImageHeader, TheRefusalSaysHowBigTheImageIsAndWhatTheLimitIs) {
    EXPECT_EQ(OversizedImageMessage("/tmp/big.png", {60000, 60000}),
              "The image '/tmp/big.png' is 60000 x 60000 pixels, more than the 67108864 pixels "
              "Knobwright opens.");
    EXPECT_GT(ImageDimensions({8193, 8192}).Pixels(), kMaxImagePixels);
    EXPECT_EQ(ImageDimensions({8192, 8192}).Pixels(), kMaxImagePixels);
}

}  // namespace
}  // namespace kw
