/*
 * Exercises the control record that holds a control's named properties, its image slots and its
 * position and size as numbers. What the tests press on is that a property's text and the matching
 * numeric field stay in step, whichever side changes: setting text parses into the field, while
 * dragging, moving and resizing change the field and write the text back. They also pin down
 * duplicate and absent names, arithmetic at the ends of the 32-bit range, and which record keeps a
 * picture alive. Each test builds its own records, many through one helper whose property list
 * repeats a name on purpose, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/ControlRecord.h"

namespace kw {
namespace {

// The second "pos_x", at index 5, is deliberate: it shows which operations reach only the first
// entry of a name and which reach them all. Every value starts out empty, and AddProperty accepts
// the duplicate.
std::unique_ptr<ControlRecord> Geometry() {
    auto r = std::make_unique<ControlRecord>("CKnob");
    for (const char* n : {"name", "pos_x", "pos_y", "size_width", "size_height", "pos_x"})
        r->AddProperty(n);
    return r;
}

TEST(ControlRecord, LookupsTakeTheFirstEntryOfAName) {
    auto r = Geometry();
    r->SetProperty("pos_x", "5");
    EXPECT_EQ(r->GetProperty("pos_x"), "5");
    EXPECT_EQ(r->properties[5].value, "");  // the duplicate is out of reach
    EXPECT_EQ(r->GetProperty("missing"), "");
    EXPECT_EQ(r->GetPropertyName(0), "name");
    // Six entries take indexes 0 to 5, so 6 is the first past the end and gives an empty optional
    // instead of failing.
    EXPECT_FALSE(r->GetPropertyName(6).has_value());
}

TEST(ControlRecord, SetPropertyParsesTheFourGeometryNames) {
    struct Case {
        const char* name;
        const char* text;
        int32_t ControlRecord::*field;
        int32_t expected;
    };
    // Parsing reads a leading number and ignores what follows, so "12abc" gives 12. Text without a
    // number and empty text both give 0, and a value too large for 32 bits stops at INT_MAX.
    const Case cases[] = {
        {"pos_x", "12abc", &ControlRecord::pos_x, 12},
        {"pos_x", "abc", &ControlRecord::pos_x, 0},
        {"pos_y", " -7", &ControlRecord::pos_y, -7},
        {"size_width", "120", &ControlRecord::size_width, 120},
        {"size_height", "", &ControlRecord::size_height, 0},
        {"size_height", "99999999999", &ControlRecord::size_height, INT_MAX},
    };
    for (const Case& c : cases) {
        // A fresh record per row, with the field preset to 777, which no row expects: a result of
        // 0 then proves that SetProperty wrote the field and didn't just leave it alone.
        auto r = Geometry();
        (*r).*c.field = 777;
        r->SetProperty(c.name, c.text);
        EXPECT_EQ((*r).*c.field, c.expected) << c.name << "=" << c.text;
        EXPECT_EQ(r->GetProperty(c.name), c.text) << "the text is kept as typed";
    }
}

// The record has no properties at all, so the name isn't found: the field keeps its 9 even though
// the text would parse, and no entry is created.
TEST(ControlRecord, SetPropertyOfAnAbsentNameChangesNothing) {
    ControlRecord r("CKnob");
    r.pos_x = 9;
    r.SetProperty("pos_x", "3");
    EXPECT_EQ(r.pos_x, 9);
    EXPECT_TRUE(r.properties.empty());
}

TEST(ControlRecord, AnEditedFrameCountOrFrameHeightSizesTheControlToOneFrame) {
    struct Case {
        const char* height;
        const char* name;
        const char* text;
        int32_t stacked;
        const char* one_frame;  // height_of_one_image and size_height after
    };
    // An edited count divides the height: 200 / 4 = 50, and "12px" with " +5" gives 12 / 5 = 2,
    // rounded down. A count of 0 leaves the height undivided. -2147483648 / -1 doesn't fit in 32
    // bits and saturates at 2147483647. An edited frame height becomes the control's height
    // directly.
    const Case cases[] = {
        {"200", "num_subpixmaps", "4", 4, "50"},
        {"200", "num_subpixmaps", "0", 0, "200"},
        {"12px", "num_subpixmaps", " +5", 5, "2"},
        {"-2147483648", "num_subpixmaps", "-1", -1, "2147483647"},
        {"200", "height_of_one_image", "40", 7, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.text + " at height " + c.height);
        auto r = Geometry();
        r->AddProperty("num_subpixmaps");
        r->AddProperty("height_of_one_image");
        // The 7 shows who writes the count: the num_subpixmaps rows must replace it, and the
        // height_of_one_image row must leave it.
        r->NumStacked = 7;
        r->SetProperty("size_width", "12px");
        r->SetProperty("size_height", c.height);
        EXPECT_TRUE(r->EditProperty(c.name, c.text));
        EXPECT_EQ(r->GetProperty(c.name), c.text) << "kept as typed";
        EXPECT_EQ(r->NumStacked, c.stacked);
        EXPECT_EQ(r->GetProperty("size_height"), c.one_frame);
        EXPECT_EQ(r->size_height, std::stoll(c.one_frame));
        if (std::string(c.name) == "num_subpixmaps")
            EXPECT_EQ(r->GetProperty("height_of_one_image"), c.one_frame);
        else
            EXPECT_EQ(r->GetProperty("size_width"), "12") << "rewritten from the field";
    }
}

// EditProperty returns true only when the edit resized the control. A pos_x edit is still stored
// and parsed but returns false. With num_subpixmaps absent, neither the count, the height nor the
// existing height_of_one_image entry may change.
TEST(ControlRecord, OtherEditsAreStoredOnlyAndAbsentNamesChangeNothing) {
    auto r = Geometry();
    r->AddProperty("height_of_one_image");
    r->SetProperty("size_height", "90");
    EXPECT_FALSE(r->EditProperty("pos_x", "3"));
    EXPECT_EQ(r->pos_x, 3);
    EXPECT_FALSE(r->EditProperty("num_subpixmaps", "3")) << "a type without frames";
    EXPECT_EQ(r->NumStacked, 0);
    EXPECT_EQ(r->size_height, 90);
    EXPECT_EQ(r->GetProperty("height_of_one_image"), "");
}

TEST(ControlRecord, DragToRewritesEveryPositionEntry) {
    auto r = Geometry();
    r->pos_x = 10;
    r->pos_y = 20;
    // Taking hold at (15, 25) of a control at (10, 20) gives a grab offset of (5, 5). DragTo
    // subtracts it from the pointer, so (5, 0) later puts the control at (0, -5); negative
    // positions are allowed.
    r->BeginDrag(15, 25);
    r->DragTo(15, 25);  // no movement still writes the texts
    EXPECT_EQ(r->properties[1].value, "10");
    EXPECT_EQ(r->properties[5].value, "10");
    EXPECT_EQ(r->GetProperty("pos_y"), "20");
    r->DragTo(5, 0);
    EXPECT_EQ(r->pos_x, 0);
    EXPECT_EQ(r->pos_y, -5);
    EXPECT_EQ(r->properties[5].value, "0");
    EXPECT_EQ(r->GetProperty("pos_y"), "-5");
}

TEST(ControlRecord, DragArithmeticSaturatesInsteadOfOverflowing) {
    auto r = Geometry();
    r->pos_x = INT_MIN;
    // INT_MAX - INT_MIN would overflow, so the offset is held at INT_MAX. Dragging to INT_MIN then
    // subtracts that offset and is held at INT_MIN.
    r->BeginDrag(INT_MAX, 0);
    EXPECT_EQ(r->grab_offset_x, INT_MAX);
    r->DragTo(INT_MIN, 0);
    EXPECT_EQ(r->pos_x, INT_MIN);
    EXPECT_EQ(r->GetProperty("pos_x"), "-2147483648");
}

TEST(ControlRecord, MoveByIsADragStepWhateverTheGrab) {
    struct Case {
        int32_t x, y, dx, dy, to_x, to_y;
        const char* text_x;
    };
    // The last two rows start at the ends of the range, where a step outward must leave the
    // position where it is instead of wrapping round.
    const Case cases[] = {
        {10, 20, 1, 0, 11, 20, "11"},
        {10, 20, -10, 10, 0, 30, "0"},
        {0, 0, -1, -10, -1, -10, "-1"},
        {INT_MAX, 5, 10, 0, INT_MAX, 5, "2147483647"},
        {INT_MIN, INT_MIN, -1, -10, INT_MIN, INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " by " + std::to_string(c.dx));
        auto r = Geometry();
        r->pos_x = c.x;
        r->pos_y = c.y;
        r->grab_offset_x = 7;  // a mouse drag that took hold 7 pixels in
        r->MoveBy(c.dx, c.dy);
        EXPECT_EQ(r->pos_x, c.to_x);
        EXPECT_EQ(r->pos_y, c.to_y);
        EXPECT_EQ(r->properties[1].value, c.text_x);
        EXPECT_EQ(r->properties[5].value, c.text_x) << "every pos_x entry";
        EXPECT_EQ(r->GetProperty("pos_y"), std::to_string(c.to_y));
        EXPECT_EQ(r->grab_offset_x, 7) << "a mouse drag going on keeps its grab";
    }
}

TEST(ControlRecord, SetSizeWritesBothSizeEntries) {
    auto r = Geometry();
    r->SetSize(20, 30);
    EXPECT_EQ(r->GetProperty("size_width"), "20");
    EXPECT_EQ(r->GetProperty("size_height"), "30");
    EXPECT_EQ(r->size_width, 20);
    EXPECT_EQ(r->size_height, 30);
}

TEST(ControlRecord, ContainsHasHalfOpenEdges) {
    ControlRecord r("C");
    r.pos_x = 10;
    r.pos_y = 20;
    r.size_width = 5;
    r.size_height = 3;
    struct Case {
        int32_t x, y;
        bool inside;
    };
    // With the corner at (10, 20) and a size of 5 by 3, the points inside are x 10 to 14 and y 20
    // to 22; 15 and 23 are already outside.
    const Case cases[] = {{10, 20, true},  {14, 22, true},  {15, 20, false}, {10, 23, false},
                          {9, 20, false},  {10, 19, false}, {INT_MAX, INT_MAX, false},
                          {INT_MIN, 20, false}};
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    r.size_width = 0;
    EXPECT_FALSE(r.Contains(10, 20));
    r.size_width = 5;
    r.size_height = -4;
    EXPECT_FALSE(r.Contains(10, 20));
    // The right edge, INT_MAX - 1 + INT_MAX, lies beyond 32 bits. A wrapped sum would turn
    // negative and wrongly put the point outside.
    r.pos_x = INT_MAX - 1;
    r.size_width = INT_MAX;
    r.size_height = 3;
    EXPECT_TRUE(r.Contains(INT_MAX, 20));
}

TEST(ControlRecord, AddImageCountsTheSlots) {
    ControlRecord r("C");
    // The preset 99 must not survive: adding an image sets the count from the slots, so three
    // additions give 3, not 102. The repeated "a" gets a slot of its own, but setting by name
    // reaches only the first.
    r.NumImages = 99;
    r.AddImage("a");
    r.AddImage("b");
    r.AddImage("a");
    EXPECT_EQ(r.NumImages, 3);
    r.SetImagePath("a", "/x.png");
    r.SetImageBitmapName("a", "hx");
    EXPECT_EQ(r.images[0].file_path, "/x.png");
    EXPECT_EQ(r.images[2].file_path, "");
    EXPECT_EQ(r.GetImageBitmapName("a"), "hx");
    r.SetImagePath("zz", "/y.png");
    EXPECT_EQ(r.GetImagePath("zz"), "");
    EXPECT_EQ(r.GetImageName(1), "b");
    EXPECT_FALSE(r.GetImageName(3).has_value());
}

TEST(ControlRecord, SlotsHoldTheirPictures) {
    ControlRecord r("C");
    r.AddImage("handle");
    auto first = std::make_shared<const Picture>(4, 5);
    const std::weak_ptr<const Picture> first_held = first;
    // Moving gives away the test's only strong reference, so the weak pointer tells whether the
    // record still holds the picture.
    r.SetImageBitmap("handle", std::move(first));
    r.SetImageBitmap("handle", std::make_shared<const Picture>(6, 7));
    EXPECT_TRUE(first_held.expired()) << "the old one goes";
    ASSERT_NE(r.FirstSlotBitmap(), nullptr);
    EXPECT_EQ(r.FirstSlotBitmap()->GetWidth(), 6);
    auto stray = std::make_shared<const Picture>(1, 1);
    const std::weak_ptr<const Picture> stray_held = stray;
    r.SetImageBitmap("nobody", std::move(stray));
    EXPECT_TRUE(stray_held.expired()) << "not taken, not kept";
    EXPECT_EQ(r.FirstSlotBitmap()->GetHeight(), 7);
    EXPECT_EQ(ControlRecord("D").FirstSlotBitmap(), nullptr);

    // Slots of one file share one picture; it lives while any holds it.
    ControlRecord other("C");
    other.AddImage("handle");
    auto shared = std::make_shared<const Picture>(2, 3);
    const std::weak_ptr<const Picture> shared_held = shared;
    // The first record gets a copy of the pointer and the second the test's own reference, leaving
    // the two slots as sole owners. Clearing one must keep the picture, and clearing the other
    // must free it.
    r.SetImageBitmap("handle", shared);
    other.SetImageBitmap("handle", std::move(shared));
    r.SetImageBitmap("handle", nullptr);
    EXPECT_EQ(r.FirstSlotBitmap(), nullptr);
    ASSERT_FALSE(shared_held.expired());
    other.SetImageBitmap("handle", nullptr);
    EXPECT_TRUE(shared_held.expired());
}

TEST(ControlRecord, CopyTakesNamesAndSettingsButNoPicturesOrGrab) {
    auto from = Geometry();
    from->AddImage("handle");
    from->NumImages = 4;
    from->HasGUIImage = true;
    from->NumStacked = 3;
    from->pos_x = 1;
    from->size_height = 8;
    from->grab_offset_x = 5;
    from->SetImageBitmap("handle", std::make_shared<const Picture>(2, 2));
    auto copy = ControlRecord::CopyOf(*from);
    EXPECT_EQ(copy->class_name, "CKnob");
    EXPECT_EQ(copy->NumImages, 4);
    EXPECT_TRUE(copy->HasGUIImage);
    EXPECT_EQ(copy->NumStacked, 3);
    EXPECT_EQ(copy->pos_x, 1);
    EXPECT_EQ(copy->size_height, 8);
    // The grab belongs to a drag in progress on the source, so the copy starts from 0 instead of
    // 5.
    EXPECT_EQ(copy->grab_offset_x, 0);
    ASSERT_EQ(copy->GetPropertyCount(), 6u);
    EXPECT_EQ(copy->images[0].name, "handle");
    EXPECT_EQ(copy->FirstSlotBitmap(), nullptr);
}

TEST(ControlRecord, FillEmptyValuesTouchesOnlyEmptyTexts) {
    auto r = Geometry();
    r->AddImage("a");
    r->AddImage("b");
    // A single space counts as text, so it must survive where an empty value becomes "0".
    r->SetProperty("pos_x", " ");
    r->SetImageBitmapName("b", "hb");
    r->FillEmptyValues();
    EXPECT_EQ(r->GetProperty("name"), "0");
    EXPECT_EQ(r->GetProperty("pos_x"), " ");
    EXPECT_EQ(r->GetImageBitmapName("a"), "0");
    EXPECT_EQ(r->GetImageBitmapName("b"), "hb");
}

TEST(ControlRecord, NamesAreCutTo127Bytes) {
    const std::string longName(10000, 'n');
    ControlRecord r(longName);
    r.AddProperty(longName);
    r.AddImage(longName);
    EXPECT_EQ(r.class_name.size(), 127u);
    EXPECT_EQ(r.properties[0].name.size(), 127u);
    EXPECT_EQ(r.images[0].name.size(), 127u);
    // A name of exactly 127 bytes is the longest that is kept whole.
    EXPECT_EQ(ControlRecord(std::string(127, 'x')).class_name.size(), 127u);
}

}  // namespace
}  // namespace kw
