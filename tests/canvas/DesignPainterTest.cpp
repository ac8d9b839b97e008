/*
 * Checks the painter on its own, without a canvas or panel: records are built by hand, drawn into
 * a small bitmap and compared pixel by pixel. Draw paints one control over the bitmap's initial
 * colour, so untouched pixels can be told apart; PaintAll runs the whole sequence of workspace,
 * background and controls. A control with a picture shows it cut to size_height, with a box
 * beneath it only when it is opaque, while a plain control is always a box. Much of the rest
 * concerns sizes and positions at the limits of int and pictures that are replaced or removed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "canvas/DesignPainter.h"
#include "support/ImageFiles.h"
#include "support/TestFiles.h"

namespace kw::test {
namespace {

const wxColour kBack(1, 2, 3);  // what Rendered() fills the bitmap with
// Differs from kBack, so a pixel tells whether the painter filled it or never touched it.
const wxColour kWorkspace(90, 91, 92);
const Rgba kRed{220, 0, 0};
const Rgba kBlue{0, 0, 230};
// Strong green with zero alpha: if the alpha were ignored, the green would show up in the result.
const Rgba kClear{0, 250, 0, 0};

// The transparent property starts out empty and the image slot without a picture, so an image
// control made here draws nothing until a test gives it a picture or makes it opaque.
std::unique_ptr<ControlRecord> Control(int x, int y, int w, int h, bool gui_image = false) {
    auto r = std::make_unique<ControlRecord>("CTest");
    r->AddProperty("transparent");
    r->AddImage("main");
    r->HasGUIImage = gui_image;
    r->pos_x = x;
    r->pos_y = y;
    r->SetSize(w, h);
    return r;
}

void Give(ControlRecord& r, const wxImage& image) { r.SetImageBitmap("main", PictureOf(image)); }

// A whole paint of the design into a bitmap of the client size.
wxImage PaintAll(DesignPainter& painter, wxSize client, const wxImage* background,
                 const ControlList& controls) {
    // Converted outside the lambda so that the bitmap outlives the paint that points to it. The
    // painter is told of no background by a null pointer, not by an empty bitmap.
    const wxBitmap drawn = background ? wxBitmap(*background) : wxBitmap();
    return Rendered(client.x, client.y, [&](wxDC& dc) {
        painter.PaintDesign(dc, client, background ? &drawn : nullptr, controls);
    });
}

// Calls DrawControl directly, so no workspace is filled in and pixels outside the control keep
// kBack.
wxImage Draw(const ControlRecord& r, int w = 12, int h = 12) {
    DesignPainter painter(kWorkspace);
    return Rendered(w, h, [&](wxDC& dc) { painter.DrawControl(r, dc); });
}

TEST(DesignPainter, APlainControlIsABlackBoxWithAWhiteOutline) {
    const auto r = Control(2, 3, 6, 5);
    const wxImage out = Draw(*r);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // The last column is x + width - 1, here 2 + 6 - 1 = 7, and the last row is 3 + 5 - 1
            // = 7; the outline lies inside the size, not around it.
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 8;
            const bool edge = inside && (x == 2 || x == 7 || y == 3 || y == 7);
            const wxColour want = !inside ? kBack : edge ? *wxWHITE : *wxBLACK;
            // ASSERT stops at the first wrong pixel instead of reporting up to 144 of them.
            ASSERT_EQ(PixelAt(out, x, y), want) << x << "," << y;
        }
}

TEST(DesignPainter, OnlyThreeTransparentValuesMakeAnImageControlOpaque) {
    // A red frame with a see-through middle: the box shows there only when
    // the control is opaque.
    const wxImage ring = MakeImage(8, 8, [](int x, int y) {
        return x >= 2 && x < 6 && y >= 2 && y < 6 ? kClear : kRed;
    });
    struct Case {
        const char* value;  // nullptr: the record has no such property
        bool opaque;
    };
    // The value is compared as written: only false, FALSE and 0 count, without trimming, other
    // capitalisation or reading it as a number, so "False" and "00" leave the control transparent.
    const Case cases[] = {{"false", true}, {"FALSE", true}, {"0", true},   {"False", false},
                          {"", false},     {"true", false}, {" 0", false}, {"false ", false},
                          {"00", false},   {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        auto r = Control(1, 1, 8, 8, true);
        if (c.value) r->SetProperty("transparent", c.value);
        else r->properties.clear();
        Give(*r, ring);
        const wxImage out = Draw(*r);
        // The control sits at (1, 1), so (4, 4) is pixel (3, 3) of the ring, inside its clear
        // middle of 2 to 5.
        EXPECT_EQ(PixelAt(out, 4, 4), c.opaque ? *wxBLACK : kBack) << "through the hole";
        // This is the corner of the box, where a white outline would show if the box were drawn
        // after the picture.
        EXPECT_EQ(PixelAt(out, 1, 1), wxColour(220, 0, 0)) << "the picture lies over the box";
        EXPECT_EQ(PixelAt(out, 9, 9), kBack);
    }
}

TEST(DesignPainter, AnImageIsCutToSizeHeightAndNeverDrawnBeyondItsRows) {
    // Rows 0-2 red, rows 3-5 blue: two stacked frames.
    const wxImage strip = MakeImage(4, 6, [](int, int y) { return y < 3 ? kRed : kBlue; });
    const wxColour red(220, 0, 0), blue(0, 0, 230);
    struct Case {
        int size_height;
        int rows_drawn;
    };
    // The rows drawn are size_height limited to the range from 0 to the picture's 6. A height of 3
    // shows just the first frame, and INT_MAX must not overflow when the control's top of 2 is
    // added.
    const Case cases[] = {{3, 3}, {1, 1}, {6, 6}, {40, 6}, {0, 0}, {-5, 0}, {INT_MAX, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size_height);
        auto r = Control(2, 2, 4, 1, true);
        // Replaces the placeholder height of 1 passed just above.
        r->SetSize(4, c.size_height);
        Give(*r, strip);
        const wxImage out = Draw(*r);
        // Ten rows from y 2 reach the bottom of the 12-pixel bitmap, so drawing too far down is
        // noticed as well as stopping too early.
        for (int row = 0; row < 10; ++row) {
            const wxColour want = row >= c.rows_drawn ? kBack : row < 3 ? red : blue;
            EXPECT_EQ(PixelAt(out, 3, 2 + row), want) << "row " << row;
        }
        EXPECT_EQ(PixelAt(out, 6, 3), kBack) << "the width is the picture's";
    }
}

TEST(DesignPainter, WithoutAPictureOnlyTheBoxOfAnOpaqueControlIsDrawn) {
    struct Case {
        const char* what;
        bool opaque;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*prepare)(ControlRecord&);
    };
    // The opaque twin of a case shows that the box depends on the transparent property and not on
    // having a picture. With the slots cleared, the painter must not reach for a first image.
    const Case cases[] = {
        {"no image slot at all", false, [](ControlRecord& r) { r.images.clear(); }},
        {"no image slot at all, opaque", true, [](ControlRecord& r) { r.images.clear(); }},
        {"a slot without picture", false, [](ControlRecord&) {}},
        {"a slot without picture, opaque", true, [](ControlRecord&) {}},
        {"a picture taken away again", false,
         [](ControlRecord& r) { r.SetImageBitmap("main", nullptr); }},
        {"a picture taken away again, opaque", true,
         [](ControlRecord& r) { r.SetImageBitmap("main", nullptr); }},
        // Only the canvas's own kind of picture has pixels to draw.
        {"a picture of sizes alone", false,
         [](ControlRecord& r) { r.SetImageBitmap("main", std::make_shared<const Picture>(5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Control(2, 2, 5, 5, true);
        // "1" is not among the opaque values, so it stands for a transparent control.
        r->SetProperty("transparent", c.opaque ? "0" : "1");
        c.prepare(*r);
        const wxImage out = Draw(*r);
        EXPECT_EQ(PixelAt(out, 2, 2), c.opaque ? *wxWHITE : kBack);
        EXPECT_EQ(PixelAt(out, 4, 4), c.opaque ? *wxBLACK : kBack);
    }
}

TEST(DesignPainter, BoxesOfNoSizeOrFarAwayDrawNothingAndHugeOnesFillTheView) {
    struct Case {
        int x, y, w, h;
        wxColour corner, middle;  // pixels (0, 0) and (6, 6)
    };
    // The limits test the arithmetic of the far edges. INT_MAX + INT_MAX would overflow, and
    // INT_MIN + INT_MAX is -1, so that box ends just before pixel 0. From -10 a huge box has its
    // outline outside the view, leaving black at both points. The last box is three rows high: its
    // top outline crosses (0, 0) and row 6 is below it.
    const Case cases[] = {
        {2, 2, 0, 5, kBack, kBack},
        {2, 2, 5, -3, kBack, kBack},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, kBack, kBack},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBack, kBack},
        {-10, -10, INT_MAX, INT_MAX, *wxBLACK, *wxBLACK},
        {0, 0, INT_MAX, 3, *wxWHITE, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        auto r = Control(c.x, c.y, 1, 1);
        r->SetSize(c.w, c.h);
        const wxImage out = Draw(*r);
        EXPECT_EQ(PixelAt(out, 0, 0), c.corner);
        EXPECT_EQ(PixelAt(out, 6, 6), c.middle);
    }
    // The same limits for a picture: five columns from INT_MAX - 1 would run past the largest int.
    auto far = Control(INT_MAX - 1, INT_MIN, 1, 1, true);
    Give(*far, SolidImage(5, 5, kRed));
    EXPECT_EQ(PixelAt(Draw(*far), 0, 0), kBack);
}

TEST(DesignPainter, PaintFillsTheWorkspaceLaysTheBackgroundUnscaledThenControlsInOrder) {
    ControlList controls;
    auto first = Control(0, 0, 10, 10, true);
    Give(*first, SolidImage(10, 10, kRed));
    auto second = Control(5, 5, 10, 10, true);
    Give(*second, SolidImage(10, 10, kBlue));
    auto box = Control(17, 1, 3, 3);
    // The order of appending is the drawing order, and the list takes over the records, so the
    // local pointers are empty from here on.
    controls.Append(std::move(first));
    controls.Append(std::move(second));
    controls.Append(std::move(box));
    // Wider than the view and not as tall: cut at the right, workspace below.
    const wxImage background = SolidImage(40, 16, {250, 250, 0});

    DesignPainter painter(kWorkspace);
    const wxImage out = PaintAll(painter, wxSize(24, 20), &background, controls);
    EXPECT_EQ(PixelAt(out, 2, 2), wxColour(220, 0, 0));
    // The first control covers 0 to 9 and the second 5 to 14, so (7, 7) belongs to both.
    EXPECT_EQ(PixelAt(out, 7, 7), wxColour(0, 0, 230)) << "the later control lies on top";
    EXPECT_EQ(PixelAt(out, 23, 10), wxColour(250, 250, 0)) << "background at the right edge";
    EXPECT_EQ(PixelAt(out, 23, 16), kWorkspace) << "below the background";
    // A 3 x 3 box has a single pixel inside its outline, and this is it.
    EXPECT_EQ(PixelAt(out, 18, 2), *wxBLACK) << "a box over the background";

    // Without a background or controls the fill must still reach the far corner.
    const wxImage bare = PaintAll(painter, wxSize(24, 20), nullptr, ControlList());
    EXPECT_EQ(PixelAt(bare, 0, 0), kWorkspace);
    EXPECT_EQ(PixelAt(bare, 23, 19), kWorkspace);
}

TEST(DesignPainter, TransparentPixelsOfAPngShowWhatLiesBelow) {
    TempDir dir;
    // See-through in the left half, by alpha or by a mask colour.
    const wxImage by_alpha =
        MakeImage(8, 8, [](int x, int) { return x < 4 ? kClear : kRed; });
    wxImage by_mask(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            x < 4 ? by_mask.SetRGB(x, y, 255, 0, 255) : by_mask.SetRGB(x, y, 220, 0, 0);
    // Marks magenta as see-through, so magenta at (1, 3) would mean that the mask was lost or
    // ignored.
    by_mask.SetMaskColour(255, 0, 255);

    for (const auto& [name, picture] : {std::pair{"alpha.png", by_alpha}, {"mask.png", by_mask}}) {
        SCOPED_TRACE(name);
        // The picture goes through a file and back, so what is drawn has the form the PNG decoder
        // delivers, not the one built in memory.
        wxImage loaded(wxString(SavePng(picture, dir.File(name))), wxBITMAP_TYPE_ANY);
        ASSERT_TRUE(loaded.IsOk());
        ControlList controls;
        auto r = Control(0, 0, 8, 8, true);
        Give(*r, loaded);
        controls.Append(std::move(r));
        const wxImage background = SolidImage(10, 10, {0, 160, 0});
        DesignPainter painter(kWorkspace);
        const wxImage out = PaintAll(painter, wxSize(10, 10), &background, controls);
        EXPECT_EQ(PixelAt(out, 1, 3), wxColour(0, 160, 0));
        EXPECT_EQ(PixelAt(out, 6, 3), wxColour(220, 0, 0));
    }
}

TEST(DesignPainter, APictureReplacedIsDrawnAnewAndNothingKeepsTheOldOne) {
    ControlList controls;
    for (int i = 0; i < 2; ++i) {
        auto r = Control(i * 5, 0, 4, 4, true);
        Give(*r, SolidImage(4, 4, kRed));
        controls.Append(std::move(r));
    }
    DesignPainter painter(kWorkspace);
    // All paints share one painter, so a picture or a cut that it remembered from an earlier paint
    // would show up in a later one.
    auto paint = [&] { return PaintAll(painter, wxSize(10, 5), nullptr, controls); };
    EXPECT_EQ(PixelAt(paint(), 1, 1), wxColour(220, 0, 0));

    // A weak pointer watches the picture without keeping it alive; it expires as soon as the slot,
    // its last owner, gets another one.
    const std::weak_ptr<const Picture> red = controls[0].images[0].bitmap;
    Give(controls[0], SolidImage(4, 4, kBlue));
    EXPECT_TRUE(red.expired()) << "the painter keeps no picture of its own";
    EXPECT_EQ(PixelAt(paint(), 1, 1), wxColour(0, 0, 230)) << "a new picture";
    // Written straight to the field with the picture unchanged, so the painter has to read the
    // height at each paint. Row 2 is the first to be cut off, row 1 the last to remain.
    controls[1].size_height = 2;
    EXPECT_EQ(PixelAt(paint(), 6, 2), kWorkspace) << "cut anew";
    EXPECT_EQ(PixelAt(paint(), 6, 1), wxColour(220, 0, 0));

    const std::weak_ptr<const Picture> blue = controls[0].images[0].bitmap;
    controls.Remove(0);
    // Painting once more shows that the shorter list still draws and that doing so does not bring
    // the picture back.
    paint();
    EXPECT_TRUE(blue.expired()) << "a removed control's picture goes with it";
}

}  // namespace
}  // namespace kw::test
