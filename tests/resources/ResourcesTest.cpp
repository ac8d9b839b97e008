/*
 * Checks the pictures built into the program from two sides: the named resources are loaded and
 * judged by size, transparency and colours, and the embedded bytes are compared with the files in
 * the source tree. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <wx/image.h>

#include "resources/EmbeddedFiles.h"
#include "resources/Resources.h"
#include "support/TestFiles.h"

namespace kw {
namespace {

// Packs each pixel into one number, so (1, 2, 3) becomes 0x010203, and the set keeps one entry per
// colour; alpha is ignored.
int DistinctColours(const wxImage& image) {
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            colours.insert((unsigned long)image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 |
                           image.GetBlue(x, y));
    return static_cast<int>(colours.size());
}

TEST(Resources, TheAboutPictureIsAnOpaqueDrawing128PixelsSquare) {
    const wxBitmap picture = LoadResourceBitmap("ABOUT_PIC");
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), wxSize(128, 128));
    const wxImage image = picture.ConvertToImage();
    // An image without an alpha channel passes too, and the short circuit keeps GetAlpha from
    // being called on it.
    EXPECT_FALSE(image.HasAlpha() && image.GetAlpha(0, 0) < 255);
    EXPECT_GT(DistinctColours(image), 50) << "a picture, not a plain plate";
}

TEST(Resources, TheIconHoldsThreeSizesWithTransparentCorners) {
    const wxIconBundle icons = LoadResourceIcons("KNOBWRIGHT_ICON");
    ASSERT_EQ(icons.GetIconCount(), 3u);
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const wxIcon icon = icons.GetIconOfExactSize(size);
        ASSERT_TRUE(icon.IsOk());
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        const wxImage image = bitmap.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 0);
        // The middle pixel, (8, 8) at size 16, proves the icon isn't transparent throughout.
        EXPECT_EQ(image.GetAlpha(size / 2, size / 2), 255);
    }
}

TEST(Resources, AnUnknownNameGivesNothing) {
    EXPECT_FALSE(LoadResourceBitmap("NO_SUCH_PIC").IsOk());
    EXPECT_TRUE(LoadResourceIcons("NO_SUCH_ICON").IsEmpty());
}

TEST(Resources, TheProgramCarriesTheCommittedPictures) {
    for (const char* name : {"icon-16.png", "icon-32.png", "icon-48.png", "about-128.png"}) {
        SCOPED_TRACE(name);
        const std::string on_disk = test::ReadFile(std::string(KW_SOURCE_DIR "/resources/") + name);
        ASSERT_FALSE(on_disk.empty());
        // Without this flag a name absent from the table would pass, as nothing would be compared.
        bool found = false;
        for (const EmbeddedFile& file : EmbeddedFiles()) {
            if (file.name != name) continue;
            found = true;
            // The explicit size keeps zero bytes inside the PNG from ending the string early.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data), file.size), on_disk);
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace kw
