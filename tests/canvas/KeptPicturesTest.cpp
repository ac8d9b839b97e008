// The design keeps each picture once, as the bitmap the canvas draws, whole
// even where only a strip's top frame shows, and during a drag the canvas
// paints only what moved over what the window still shows. Whatever it
// keeps, a paint must give exactly the pixels of converting every picture
// afresh, cut to its rows, and drawing all of them.
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "canvas/DesignPainter.h"
#include "model/ControlList.h"
#include "ui/Pictures.h"

namespace kw {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

wxColour Workspace() { return wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE); }

// A strip of frames with opaque, half and fully transparent pixels.
wxImage Strip(unsigned char tint, int width = 24, int height = 96) {
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, tint, static_cast<unsigned char>(y * 2), static_cast<unsigned char>(x * 9));
            image.SetAlpha(x, y, static_cast<unsigned char>((x + y) % 3 == 0 ? 0 : (x * 40) % 256));
        }
    return image;
}

// The image each picture was made from, for drawing it afresh.
std::map<const Picture*, wxImage>& Sources() {
    static std::map<const Picture*, wxImage> sources;
    return sources;
}

std::shared_ptr<const Picture> Kept(const wxImage& image) {
    auto picture = std::make_shared<const BitmapPicture>(wxImage(image));
    Sources()[picture.get()] = image;
    return picture;
}

std::unique_ptr<ControlRecord> ImageControl(int x, int y, int rows, const wxImage& picture,
                                            const char* transparent = "") {
    auto record = std::make_unique<ControlRecord>("CAnimKnob");
    for (const char* p : {"pos_x", "pos_y", "size_width", "size_height", "transparent"})
        record->AddProperty(p);
    record->AddImage("handle");
    record->HasGUIImage = true;
    record->SetImageBitmap("handle", Kept(picture));
    record->SetProperty("pos_x", std::to_string(x));
    record->SetProperty("pos_y", std::to_string(y));
    record->SetProperty("size_width", std::to_string(picture.GetWidth()));
    record->SetProperty("size_height", std::to_string(rows));
    record->SetProperty("transparent", transparent);
    return record;
}

// The canvas joins outline corners mitred, so that they stay crisp.
wxPen Mitred(wxPen pen) {
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

// Every picture converted at this paint and cut to its rows, nothing kept:
// the drawing that keeping pictures must not change. Only rows the picture
// has are drawn.
void PaintUncached(wxDC& dc, const wxImage* background, const ControlList& controls) {
    dc.SetPen(Mitred(wxPen(Workspace(), 1, wxPENSTYLE_SOLID)));
    dc.SetBrush(wxBrush(Workspace(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, kWidth, kHeight);
    if (background) dc.DrawBitmap(wxBitmap(*background), 0, 0, false);
    for (const auto& r : controls) {
        const bool opaque = r->GetProperty("transparent") == "0" ||
                            r->GetProperty("transparent") == "false" ||
                            r->GetProperty("transparent") == "FALSE";
        if (!r->HasGUIImage || opaque) {
            dc.SetPen(Mitred(*wxWHITE_PEN));
            dc.SetBrush(*wxBLACK_BRUSH);
            dc.DrawRectangle(r->pos_x, r->pos_y, r->size_width, r->size_height);
        }
        if (!r->HasGUIImage || !r->FirstSlotBitmap()) continue;
        const wxImage& image = Sources().at(r->FirstSlotBitmap());
        dc.DrawBitmap(wxBitmap(image.GetSubImage(wxRect(0, 0, image.GetWidth(), r->size_height))),
                      r->pos_x, r->pos_y, true);
    }
}

template <typename Paint>
wxImage Render(Paint paint) {
    wxBitmap target(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(target);
        paint(dc);
    }
    return target.ConvertToImage();
}

class KeptPicturesTest : public testing::Test {
protected:
    void ExpectSameAsUncached(const std::string& when) {
        const wxImage* bg = background.IsOk() ? &background : nullptr;
        const wxBitmap drawn = bg ? wxBitmap(*bg) : wxBitmap();
        const wxImage cached = Render([&](wxDC& dc) {
            painter.PaintDesign(dc, wxSize(kWidth, kHeight), bg ? &drawn : nullptr, controls);
        });
        const wxImage fresh = Render([&](wxDC& dc) { PaintUncached(dc, bg, controls); });
        ASSERT_EQ(cached.GetSize(), fresh.GetSize());
        const std::size_t bytes = std::size_t{kWidth} * kHeight * 3;
        EXPECT_EQ(0, std::memcmp(cached.GetData(), fresh.GetData(), bytes)) << when;
    }

    DesignPainter painter{Workspace()};
    ControlList controls;
    wxImage background;
};

TEST_F(KeptPicturesTest, RepaintsDrawTheSamePixelsAsConvertingAfresh) {
    background = wxImage(kWidth, kHeight);
    background.SetRGB(wxRect(0, 0, kWidth, kHeight), 90, 140, 60);
    background.SetRGB(wxRect(10, 10, 50, 40), 250, 250, 0);
    const wxImage shared = Strip(200);
    controls.Append(ImageControl(5, 5, 24, shared));
    controls.Append(ImageControl(20, 12, 24, shared, "0"));  // opaque, overlapping
    controls.Append(ImageControl(60, 30, 48, shared));       // same picture, more rows
    controls.Append(ImageControl(100, 50, 24, Strip(40)));
    ExpectSameAsUncached("first paint");
    ExpectSameAsUncached("second paint");
    controls[0].DragTo(30, 70);
    ExpectSameAsUncached("after a move");
}

TEST_F(KeptPicturesTest, ChangedPictureOrHeightIsNeverDrawnFromAnOldBitmap) {
    controls.Append(ImageControl(5, 5, 24, Strip(200)));
    controls.Append(ImageControl(60, 5, 24, Strip(200)));
    ExpectSameAsUncached("first paint");

    const std::weak_ptr<const Picture> old = controls[0].images[0].bitmap;
    controls[0].SetImageBitmap("handle", Kept(Strip(30)));
    EXPECT_TRUE(old.expired()) << "nothing but the slot held the old picture";
    ExpectSameAsUncached("after the picture was replaced");

    controls[1].SetProperty("size_height", "50");
    ExpectSameAsUncached("after size_height grew");
    controls[1].SetProperty("size_height", "7");
    ExpectSameAsUncached("after size_height shrank");

    const std::weak_ptr<const Picture> removed = controls[0].images[0].bitmap;
    controls.Remove(0);
    ExpectSameAsUncached("after a control was removed");
    EXPECT_TRUE(removed.expired());
}

// A drag step as the canvas paints it: the bitmap still shows the design
// before the step, and only where the control was and is gets drawn again.
TEST_F(KeptPicturesTest, APaintOfWhereTheControlWasAndIsLeavesTheWholePicture) {
    background = wxImage(100, 80);
    background.SetRGB(wxRect(0, 0, 100, 80), 90, 140, 60);
    background.SetRGB(wxRect(30, 20, 40, 30), 250, 250, 0);
    const wxImage shared = Strip(200);
    controls.Append(ImageControl(5, 5, 24, shared));
    controls.Append(ImageControl(20, 12, 24, shared, "0"));  // opaque: a box under its picture
    auto box = std::make_unique<ControlRecord>("CKickButton");
    box->pos_x = 40;
    box->pos_y = 40;
    box->SetSize(30, 20);
    controls.Append(std::move(box));
    // A picture wider than the control's own width: it is drawn whole.
    controls.Append(ImageControl(70, 60, 24, Strip(40, 40, 30)));
    controls[3].SetSize(10, 24);

    struct Step {
        const char* what;
        std::size_t control;
        int x, y;
    };
    const Step steps[] = {
        {"a knob onto the opaque one", 0, 24, 18},
        {"the opaque one under the box", 1, 45, 45},
        {"the box over the background's edge", 2, 85, 70},
        {"the box partly off the area, top left", 2, -12, -7},
        {"the wide picture partly off the right edge", 3, 145, 60},
        {"the wide picture off the bottom", 3, 100, 110},
        {"a knob back over everything", 0, 40, 45},
    };
    const wxSize client(kWidth, kHeight);
    const wxBitmap drawn(background);
    wxBitmap screen(kWidth, kHeight, 24);
    {
        wxMemoryDC dc(screen);
        painter.PaintDesign(dc, client, &drawn, controls);
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ControlRecord& moved = controls[step.control];
        wxRegion update(DesignPainter::Extent(moved, client));
        moved.pos_x = step.x;
        moved.pos_y = step.y;
        update.Union(DesignPainter::Extent(moved, client));
        {
            wxMemoryDC dc(screen);
            painter.PaintDesign(dc, client, &drawn, controls, &update);
        }
        const wxImage part = screen.ConvertToImage();
        const wxImage fresh = Render([&](wxDC& dc) { PaintUncached(dc, &background, controls); });
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_TRUE(part.GetRed(x, y) == fresh.GetRed(x, y) &&
                            part.GetGreen(x, y) == fresh.GetGreen(x, y) &&
                            part.GetBlue(x, y) == fresh.GetBlue(x, y))
                    << "first differing pixel at " << x << "," << y;
    }
}

}  // namespace
}  // namespace kw
