// Pictures as other programs write them, each with a structure the guard
// once refused, are taken through the loader the program uses and decode to
// their very pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fileinput/ImageFiles.h"
#include "support/PictureBytes.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

using namespace kw::test;

// Bands of colours across the picture, from a list of four.
wxImage Banded(int width, int height, int colours) {
    // Callers that ask for two colours get the first two, which is what a 1-bit picture can hold.
    static const unsigned char kColours[4][3] = {{200, 40, 10}, {10, 160, 220}, {255, 255, 255}, {0, 90, 0}};
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With four colours each row starts two places further on, so (0, 0) takes colour 0
            // and (0, 1) colour 2. With two colours the row term drops out and the bands run
            // straight down.
            const auto& c = kColours[(x + 2 * y) % colours];
            picture.SetRGB(x, y, c[0], c[1], c[2]);
        }
    return picture;
}

// A picture of every grey, for 8 bits a pixel.
wxImage Greys(int width, int height) {
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Steps of 7 pass through all 256 values within 256 pixels, so the 300-wide pictures
            // hold every grey. The step of 13 between rows makes neighbouring rows differ, so rows
            // decoded in the wrong order show up.
            const auto grey = static_cast<unsigned char>((x * 7 + y * 13) % 256);
            picture.SetRGB(x, y, grey, grey, grey);
        }
    return picture;
}

// What exiftool and ImageMagick write beside the image data.
std::string ExiftoolTitles(const std::string& png) {
    // The length 12 keeps the zero byte that parts a tEXt chunk's keyword from its text. Without
    // it the two would run together.
    std::string chunks = PngChunk("tEXt", std::string("date:create\0", 12) + "2027-01-03T15:40:03+00:00");
    for (const char* language : {"da", "de", "es", "fi", "fr", "it", "nl", "pl", "pt", "sv"})
        chunks += InternationalText("Title", language, std::string("A title in ") + language);
    chunks += InternationalText("XML:com.adobe.xmp", "",
                                "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>" + std::string(400, ' ') +
                                    "<?xpacket end='w'?>");
    return WithChunksAfterHeader(png, chunks);
}

std::string ImageMagickProperties(const std::string& png) {
    // The escapes in tIME are octal: month 1, day 3, then \17, \50 and \3 for 15:40:03, the same
    // moment as in the text chunk below.
    const std::string before = PngChunk("gAMA", Be32(45455)) + PngChunk("bKGD", Zeros(6)) +
                               PngChunk("tIME", Be16(2027) + std::string("\1\3\17\50\3", 5));
    std::string after = PngChunk("tEXt", std::string("date:create\0", 12) + "2027-01-03T15:40:03+00:00");
    for (int i = 1; i <= 12; ++i)
        after += CompressedText("prop" + std::to_string(i), std::string(150, 'x') + std::to_string(i));
    const std::string with_header = WithChunksAfterHeader(png, before);
    // IEND carries no data, so it is exactly 12 bytes: length, type and checksum. The text goes in
    // front of it because IEND must remain the last chunk.
    const std::size_t end = with_header.size() - 12;  // before IEND
    return with_header.substr(0, end) + after + with_header.substr(end);
}

TEST(OtherProgramsPictures, AreTakenAndDecodeToTheirPixels) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    // Finding the PNG handler stands for the full set being registered, which avoids adding the
    // handlers twice when other tests in the process have done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    const wxImage colours = Banded(64, 48, 4);
    // The PNG rows all wrap this one encoding, so whatever is added around the image data, the
    // expected pixels stay the same.
    const std::string png = Encoded(colours, wxBITMAP_TYPE_PNG);
    struct Row {
        std::string what;
        std::string bytes;
        wxImage pixels;
    };
    std::vector<Row> rows = {
        {"exiftool's ten language versions of a title and its XMP packet, all iTXt", ExiftoolTitles(png), colours},
        {"ImageMagick's long properties, twelve small zTXt after the image data", ImageMagickProperties(png), colours},
        {"2,000 uncompressed text chunks",
         WithChunksAfterHeader(png, Repeated(PngChunk("tEXt", std::string("Comment\0note", 12)), 2000)), colours},
        {"an animated PNG of 300 frames, of which the first is the picture", AnimatedPng(png, 300), colours},
        {"a run-length coded BMP with a line end after each full row", Rle8Bmp(300, 5, Rle8Rows(300, 5)),
         [] {
             wxImage rows(300, 5);
             for (int y = 0; y < 5; ++y) {
                 // Each stored row is filled with its own index, so the top row, stored last, is
                 // grey 4 and the bottom one grey 0.
                 const auto grey = static_cast<unsigned char>(4 - y);  // stored bottom up
                 rows.SetRGB(wxRect(0, y, 300, 1), grey, grey, grey);
             }
             return rows;
         }()},
    };
    // OS/2 BMPs as ImageMagick writes them (BMP2:), at each depth and size.
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 5}, {37, 23}, {300, 200}, {4096, 2}}) {
        // BMP rows are padded to a multiple of four bytes, and the widths vary that padding. At 37
        // pixels a 1-bit row needs 5 bytes and takes 8, while a 24-bit row needs 111 and takes
        // 112. At 300 pixels a 24-bit row is 900 bytes and needs none.
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        // The number of colours follows the depth: two for 1 bit and four for 4 bits, while the
        // greys need 8 bits or more.
        rows.push_back({"an OS/2 BMP of 1 bit, " + size, Os2Bmp(Banded(width, height, 2), 1), Banded(width, height, 2)});
        rows.push_back({"an OS/2 BMP of 4 bits, " + size, Os2Bmp(Banded(width, height, 4), 4), Banded(width, height, 4)});
        rows.push_back({"an OS/2 BMP of 8 bits, " + size, Os2Bmp(Greys(width, height), 8), Greys(width, height)});
        rows.push_back({"an OS/2 BMP of 24 bits, " + size, Os2Bmp(Greys(width, height), 24), Greys(width, height)});
    }
    TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The name has no extension, so the format can be told only from the bytes.
        const std::string path = dir.Write("picture", row.bytes);
        RecordingReporter reporter;
        const std::unique_ptr<wxImage> image = LoadImageFile(path, reporter);
        EXPECT_EQ(reporter.failures, std::vector<Failure>{});
        ASSERT_TRUE(image->IsOk());
        // Has to stop the test on a mismatch, because the comparison below reads as many bytes
        // from the decoded image as the expected one holds.
        ASSERT_EQ(image->GetSize(), row.pixels.GetSize());
        // Three bytes a pixel with no padding between rows, as wxImage stores them. The cast comes
        // first so that the product is computed in size_t.
        const std::size_t bytes = std::size_t(row.pixels.GetWidth()) * row.pixels.GetHeight() * 3;
        EXPECT_TRUE(std::equal(image->GetData(), image->GetData() + bytes, row.pixels.GetData()))
            << "the pixels differ from the picture written";
    }
}

}  // namespace
}  // namespace kw
