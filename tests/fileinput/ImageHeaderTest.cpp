// Hostile picture headers through the loader the program uses: each is
// refused with its message before any pixel memory is taken.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fileinput/ImageDecoder.h"
#include "fileinput/ImageFiles.h"
#include "support/AllocationMeter.h"
#include "support/HostileImages.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

using namespace kw::test;

// No refusal may cost more than this; a decode of the claims below would
// ask for gigabytes.
constexpr std::uint64_t kRefusalBudget = 4u << 20;

// Feeds built or altered picture bytes to the loader or straight to DecodeImage and checks the
// message, the size and the memory taken. Most refusals go through Refusal, which loads a file
// written to the temporary folder, requires an empty image and hands back the failures for an
// exact comparison. TakenBy asks wx's own handlers about the same bytes, to show that a refused
// file would otherwise have reached a decoder. The handlers must be registered first, which SetUp
// does before each test.
class ImageHeader : public testing::Test {
protected:
    void SetUp() override {
        // As at the canvas's construction; BMP comes with wx's own start-up,
        // which this program without windows does not run.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
        // The handler list is global to the process and SetUp runs for each test, so finding the
        // ANI handler serves as the sign that the whole set is already there.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ANI)) wxInitAllImageHandlers();
    }
    // Loads as the program does and returns what the reporter heard.
    std::vector<Failure> Refusal(const std::string& path) {
        RecordingReporter reporter;
        // Created right before the load, so that writing the file is not charged to the refusal.
        AllocationMeter meter;
        std::unique_ptr<wxImage> image = LoadImageFile(path, reporter);
        // Where allocations can't be metered the budget goes unchecked, but the refusal itself is
        // still tested.
        if (meter.Available()) {
            EXPECT_LT(meter.total(), kRefusalBudget);
        }
        EXPECT_FALSE(image->IsOk());
        return reporter.failures;
    }
    static wxBitmapType TakenBy(const std::string& bytes) {
        for (wxObject* object : wxImage::GetHandlers()) {
            auto* handler = static_cast<wxImageHandler*>(object);
            // A new stream for each handler, so that each one looks from the first byte. The first
            // handler in wx's order that accepts the bytes wins.
            wxMemoryInputStream in(bytes.data(), bytes.size());
            if (handler->CanRead(in)) return handler->GetType();
        }
        return wxBITMAP_TYPE_INVALID;
    }
    TempDir dir;
};

TEST_F(ImageHeader, EveryOtherFormatIsRefusedWhateverItClaims) {
    for (const HostileImage& row : HostileImages()) {
        SCOPED_TRACE(row.what);
        // Each file is what wx would have decoded, with the handler named
        // (where wx has it: the Windows build reads no TIFF at all).
        if (wxImage::FindHandler(row.format)) {
            EXPECT_EQ(TakenBy(row.bytes), row.format);
        }
        const std::string path = dir.Write("image", row.bytes);
        EXPECT_EQ(Refusal(path), (std::vector<Failure>{{UnknownFormatMessage(path), kImageCaption}}));
    }
}

TEST_F(ImageHeader, PngAndJpegAreRefusedByTheSizeTheirDecoderReads) {
    const std::string frame = JpegFrame(26000, 26000);
    // The explicit length of 14 is needed because the data holds zero bytes, at which a plain
    // literal would end.
    const std::string app0 = JpegSegment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    // The rows below also reuse the frame's payload: substr(4) drops its two-byte marker and
    // two-byte length, so that JpegSegment can wrap the same size under marker 0xC2. In the last
    // row 4097 x 4096 makes 16781312 pixels, against a limit of 16777216.
    const struct {
        const char* what;
        std::string bytes;
        std::uint32_t width, height;
    } rows[] = {
        {"a PNG", ReadFile(KW_TEST_DATA_DIR "/claims-20000x20000.png"), 20000, 20000},
        {"a JPEG", std::string("\xFF\xD8") + app0 + frame + JpegScan(), 26000, 26000},
        // libjpeg skips stray bytes before a marker; a hand-written reader
        // that did not was the way around the old guard.
        {"a JPEG with an extra byte before its frame", std::string("\xFF\xD8") + app0 + '\0' + frame + JpegScan(),
         26000, 26000},
        {"a JPEG with fill bytes and a frame of another kind",
         std::string("\xFF\xD8\xFF\xFF") + JpegSegment(0xC2, frame.substr(4)) + JpegScan(), 26000, 26000},
        {"a JPEG one pixel over the limit", std::string("\xFF\xD8") + JpegFrame(4097, 4096) + JpegScan(), 4097,
         4096},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The claim is checked against the row's numbers first, since the expected message is then
        // built from it. A wrongly read size would otherwise appear on both sides of the
        // comparison and pass.
        const auto claim = ReadImageClaim(row.bytes);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->width, row.width);
        EXPECT_EQ(claim->height, row.height);
        const std::string path = dir.Write("image", row.bytes);
        EXPECT_EQ(Refusal(path), (std::vector<Failure>{{OversizedImageMessage(path, *claim, kMaxImagePixels), kImageCaption}}));
    }
    // The other expectations call OversizedImageMessage themselves, so only a literal text can pin
    // its wording. Nothing is loaded here.
    EXPECT_EQ(OversizedImageMessage("/tmp/big.png", {wxBITMAP_TYPE_PNG, 60000, 60000}, kMaxImagePixels),
              "The image '/tmp/big.png' is 60000 x 60000 pixels, more than the 16777216 pixels "
              "Knobwright opens.");
}

TEST_F(ImageHeader, APngOrJpegWhoseSizeCannotBeReadIsRefused) {
    // A PNG starts with 8 signature bytes, then the first chunk's 4-byte length, its type at bytes
    // 12 to 15 and its data from 16. The first row thus swaps only the type, and the cut at 20
    // keeps the width but loses the height.
    const std::string png = ReadFile(KW_TEST_DATA_DIR "/claims-20000x20000.png");
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } rows[] = {
        // libpng could skip an unknown first chunk and find IHDR later on.
        {"a PNG whose first chunk is not IHDR", png.substr(0, 12) + "tEXt" + png.substr(16), "PNG"},
        {"a PNG cut inside its header", png.substr(0, 20), "PNG"},
        {"a JPEG cut before its scan", std::string("\xFF\xD8") + JpegFrame(8, 8), "JPEG"},
        {"a JPEG with image data before any frame", std::string("\xFF\xD8") + JpegScan() + JpegFrame(8, 4), "JPEG"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = dir.Write("image", row.bytes);
        EXPECT_EQ(Refusal(path),
                  (std::vector<Failure>{{"The " + row.message + " image '" + path + "' is damaged: its size cannot be read.",
                                         kImageCaption}}));
    }
    const std::string text = dir.Write("notes.png", "plain words\n");
    // The name ends in .png, yet the message is the one for unknown formats: the content decides,
    // not the extension.
    EXPECT_EQ(Refusal(text)[0].message,
              "The image '" + text + "' is not a PNG, JPEG or BMP file: Knobwright opens only those.");
}

TEST_F(ImageHeader, ABmpIsReadAtTheSizeItsWindowsInfoHeaderGives) {
    // The first row stored red, the others blue.
    const auto first_red = [](int row) { return row == 0 ? 0xFF0000u : 0x0000FFu; };
    // Each header size is tried with both signs of the height, and both signs must give a picture
    // 3 rows high.
    for (const std::uint32_t info : {40u, 52u, 56u, 108u, 124u}) {
        for (const std::int32_t height : {3, -3}) {
            SCOPED_TRACE(std::to_string(info) + "-byte info header, height " + std::to_string(height));
            const std::string bytes = BmpFile(info, 5, height, first_red);
            RecordingReporter reporter;
            wxImage image;
            wxMemoryInputStream in(bytes.data(), bytes.size());
            ASSERT_TRUE(DecodeImage(image, in, "strip.bmp", reporter, kMaxImagePixels));
            EXPECT_EQ(image.GetSize(), wxSize(5, 3));
            // Rows are stored bottom up, unless the height is negative.
            EXPECT_EQ(image.GetRed(2, 0), height < 0 ? 255 : 0);
            // With height 3 the red row stored first ends up at the bottom, so row 0 has no red
            // and row 2 no blue. With -3 it is on top, and both values are 255. Checking both ends
            // catches a picture that is flipped as well as one of a single colour.
            EXPECT_EQ(image.GetBlue(2, 2), height < 0 ? 255 : 0);
            EXPECT_TRUE(reporter.failures.empty());
        }
    }
}

TEST_F(ImageHeader, ABmpIsRefusedByItsSizeOrWhenItsHeaderDoesNotSayIt) {
    // The file header takes 14 bytes: BM, a size, four zero bytes and the offset of the pixels.
    // The offset 54 is 14 plus a 40-byte info header.
    const auto header = [](std::uint32_t info, std::uint32_t width, std::uint32_t height) {
        return "BM" + Le32(200) + Zeros(4) + Le32(54) + Dib(info, width, height) + Zeros(64);
    };
    for (const HostileImage& row : OddBmpHeaders()) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(TakenBy(row.bytes), wxBITMAP_TYPE_BMP);  // wx would have decoded it
        const std::string path = dir.Write("image.bmp", row.bytes);
        EXPECT_EQ(Refusal(path), (std::vector<Failure>{{"The BMP image '" + path +
                                                             "' is damaged: its size cannot be read.",
                                                         kImageCaption}}));
    }
    // Cutting at 22 leaves the 14-byte file header, the info header's size and the width, but no
    // height. The value 0x80000000 is -2147483648 as a signed number, and its positive counterpart
    // doesn't fit in 32 bits.
    const struct {
        const char* what;
        std::string bytes;
    } unsized[] = {
        {"a BMP cut inside its info header", header(40, 5, 5).substr(0, 22)},
        {"a width of 0", header(40, 0, 5)},
        {"a negative width", header(40, std::uint32_t(-5), 5)},
        {"a height of 0", header(40, 5, 0)},
        {"the one negative height without a positive", header(40, 5, 0x80000000u)},
    };
    for (const auto& row : unsized) {
        SCOPED_TRACE(row.what);
        const std::string path = dir.Write("image.bmp", row.bytes);
        EXPECT_EQ(Refusal(path), (std::vector<Failure>{{UnsizedImageMessage(path, wxBITMAP_TYPE_BMP), kImageCaption}}));
    }
    // A negative height only tells the row order, so both rows must be reported as 26000 high,
    // without the sign.
    for (const std::uint32_t height : {26000u, std::uint32_t(-26000)}) {
        const std::string path = dir.Write("image.bmp", header(124, 26000, height));
        EXPECT_EQ(Refusal(path),
                  (std::vector<Failure>{{OversizedImageMessage(path, {wxBITMAP_TYPE_BMP, 26000, 26000}, kMaxImagePixels), kImageCaption}}));
    }
}

// The limit counts what the decoder produces: a picture exactly at it is
// decoded, one pixel more is not, and the meter sees the decode's memory.
TEST_F(ImageHeader, TheLimitIsTheSizeTheDecoderGives) {
    for (const wxBitmapType format : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_BMP}) {
        SCOPED_TRACE(format);
        wxImage picture(300, 200);
        picture.SetRGB(wxRect(0, 0, 300, 200), 10, 200, 30);
        wxMemoryOutputStream out;
        ASSERT_TRUE(picture.SaveFile(out, format));
        // Sized in full beforehand, because CopyTo writes into the string's existing bytes.
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());

        RecordingReporter reporter;
        wxImage image;
        // Starts after the picture has been made and encoded, so that their buffers can't be taken
        // for the decoder's.
        AllocationMeter meter;
        wxMemoryInputStream at_limit(bytes.data(), bytes.size());
        ASSERT_TRUE(DecodeImage(image, at_limit, "at.limit", reporter, 300 * 200));
        EXPECT_EQ(image.GetSize(), wxSize(300, 200));
#ifdef KW_ALLOCATION_METER
        EXPECT_TRUE(meter.Available()) << "the sanitizer's hooks are taken";
#endif
        if (meter.Available()) {
            // wxImage keeps three bytes a pixel in one block, here 180000 bytes. A meter that
            // missed the decode would also let the budget check in Refusal pass for nothing.
            EXPECT_GE(meter.largest(), 300u * 200 * 3);
        }
        EXPECT_TRUE(reporter.failures.empty());

        // The first decode has consumed its stream, so the same bytes need a new one.
        wxMemoryInputStream over(bytes.data(), bytes.size());
        EXPECT_FALSE(DecodeImage(image, over, "over.limit", reporter, 300 * 200 - 1));
        // The image still held the picture from the first decode, so this also shows that a
        // refusal empties what it was given.
        EXPECT_FALSE(image.IsOk());
        ASSERT_EQ(reporter.failures.size(), 1u);
        EXPECT_EQ(reporter.failures[0].message,
                  "The image 'over.limit' is 300 x 200 pixels, more than the 59999 pixels Knobwright opens.");
    }
}

}  // namespace
}  // namespace kw
