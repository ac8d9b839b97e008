// The longest side the canvas draws, found on the real canvas: a background
// at that side is drawn, one pixel more is refused before it is decoded and
// the picture shown before stays. Both with alpha, where GTK's edge is one
// pixel shorter than without. And a BMP, as the file dialog offers it.
#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "CanvasFixture.h"
#include "fileinput/ImageDecoder.h"
#include "support/GtkDriving.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"

namespace kw::test {
namespace {

const wxColour kSolid(200, 40, 10);  // what SolidPng paints
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

class PictureEdge : public CanvasTest {
protected:
    // What the canvas's own paint handler draws.
    wxColour ShownAt(int x, int y) { return PixelAt(WidgetPixels(canvas), x, y); }
    void Load(const std::string& path) { canvas->LoadBackground(wxString::FromUTF8(path)); }
    std::string Banded(const std::string& name, const std::vector<wxColour>& bands,
                       wxBitmapType type = wxBITMAP_TYPE_PNG) {
        wxImage image(40, 10 * int(bands.size()));
        for (std::size_t i = 0; i < bands.size(); ++i)
            image.SetRGB(wxRect(0, 10 * int(i), 40, 10), bands[i].Red(), bands[i].Green(), bands[i].Blue());
        return dir.Write(name, Encoded(image, type));
    }
};

TEST_F(PictureEdge, ABackgroundAtTheLongestSideIsDrawnAndOnePixelMoreIsRefused) {
    const std::string first = Banded("first.png", {kBlue});
    const int side = static_cast<int>(kMaxImageSide);
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        Load(first);
        ASSERT_EQ(ShownAt(5, 5), kBlue);

        Load(dir.Write("at-edge.png", wide ? SolidPng(side, 8, true) : SolidPng(8, side, true)));
        EXPECT_EQ(canvas->background_image.GetSize(), wide ? wxSize(side, 8) : wxSize(8, side));
        EXPECT_TRUE(canvas->background_image.HasAlpha());
        EXPECT_EQ(ShownAt(5, 5), kSolid);

        Load(first);
        const std::string past =
            dir.Write("past-edge.png", wide ? SolidPng(side + 1, 8, true) : SolidPng(8, side + 1, true));
        LogCapture log;
        wxTEST_DIALOG(Load(past), wxExpectModal<wxMessageDialog>(wxID_OK));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.errors[0].ends_with("The image '" + past + "' is " + (wide ? "32767 x 8" : "8 x 32767") +
                                            " pixels: the canvas draws no side longer than 32766 pixels."))
            << log.errors[0];
        EXPECT_EQ(ShownAt(5, 5), kBlue);
    }
}

TEST_F(PictureEdge, ABmpIsShownAsTheBackground) {
    Load(Banded("back.bmp", {kRed, kGreen}, wxBITMAP_TYPE_BMP));
    EXPECT_EQ(canvas->background_image.GetSize(), wxSize(40, 20));
    EXPECT_EQ(ShownAt(5, 5), kRed);
    EXPECT_EQ(ShownAt(5, 15), kGreen);
}

}  // namespace
}  // namespace kw::test
