#include "canvas/DesignPainter.h"

#include <algorithm>
#include <string_view>

#include <wx/dc.h>

namespace kw {

namespace {

// The stock pens join corners round; where the device antialiases (cairo)
// that leaves each rectangle corner a blend. Mitred corners keep a
// one-pixel outline crisp everywhere.
wxPen Mitred(wxPen pen) {
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

// Only these three texts make a control with an image opaque; an absent
// property leaves it transparent. Looked up in place so that a paint copies
// no property text.
bool IsOpaque(const ControlRecord& record) {
    const PropertyEntry* p = record.FindProperty("transparent");
    return p && (p->value == "false" || p->value == "FALSE" || p->value == "0");
}

bool OutsideArea(const wxSize& area, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return right <= 0 || bottom <= 0 || left >= area.x || top >= area.y;
}

// A box of width or height below 1 holds no point for hit testing, and
// draws nothing either. Coordinates far outside the area are pulled in to
// just beyond its edges, so the outline stays invisible there and wx never
// adds two 32-bit coordinates that overflow.
void DrawBox(wxDC& dc, const wxPen& outline, const ControlRecord& r) {
    if (r.size_width < 1 || r.size_height < 1) return;
    const wxSize area = dc.GetSize();
    int64_t left = r.pos_x;
    int64_t top = r.pos_y;
    int64_t right = left + r.size_width;
    int64_t bottom = top + r.size_height;
    if (OutsideArea(area, left, top, right, bottom)) return;
    left = std::max<int64_t>(left, -1);
    top = std::max<int64_t>(top, -1);
    right = std::min<int64_t>(right, int64_t{area.x} + 1);
    bottom = std::min<int64_t>(bottom, int64_t{area.y} + 1);
    dc.SetPen(outline);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(static_cast<wxCoord>(left), static_cast<wxCoord>(top),
                     static_cast<wxCoord>(right - left), static_cast<wxCoord>(bottom - top));
}

}  // namespace

DesignPainter::DesignPainter(const wxColour& workspace)
    : workspace_pen_(Mitred(wxPen(workspace, 1, wxPENSTYLE_SOLID))),
      workspace_brush_(workspace, wxBRUSHSTYLE_SOLID),
      outline_pen_(Mitred(*wxWHITE_PEN)) {}

const wxBitmap& DesignPainter::BitmapOf(const wxImage& image, int rows) {
    CachedBitmap& entry = bitmaps_[{image.GetRefData(), rows}];
    if (!entry.source.IsOk()) {
        entry.source = image;
        entry.bitmap = rows < image.GetHeight()
                           ? wxBitmap(image.GetSubImage(wxRect(0, 0, image.GetWidth(), rows)))
                           : wxBitmap(image);
    }
    entry.last_paint = paint_;
    return entry.bitmap;
}

void DesignPainter::DropUnused() {
    std::erase_if(bitmaps_, [this](const auto& item) { return item.second.last_paint != paint_; });
}

void DesignPainter::DrawControl(const ControlRecord& record, wxDC& dc) {
    if (!record.HasGUIImage) {
        DrawBox(dc, outline_pen_, record);
        return;
    }
    if (IsOpaque(record)) DrawBox(dc, outline_pen_, record);
    // No slot at all, or a slot without a decoded picture: the box (if any)
    // is all there is to draw.
    const wxImage* image = record.FirstSlotBitmap();
    if (!image || !image->IsOk()) return;
    // Only rows the picture has are drawn, and none for a height below 1.
    const int rows = std::min<int32_t>(record.size_height, image->GetHeight());
    if (rows < 1) return;
    const int64_t left = record.pos_x;
    const int64_t top = record.pos_y;
    if (OutsideArea(dc.GetSize(), left, top, left + image->GetWidth(), top + rows)) return;
    dc.DrawBitmap(BitmapOf(*image, rows), record.pos_x, record.pos_y, true);
}

wxRect DesignPainter::Extent(const ControlRecord& record, const wxSize& client) {
    // Kept in 64 bits until clipped: a position near a 32-bit limit plus a
    // size would overflow.
    int64_t left = record.pos_x, top = record.pos_y, right = left, bottom = top;
    auto take = [&](int64_t width, int64_t height) {
        if (width < 1 || height < 1) return;
        if (right == left) {
            right = left + width;
            bottom = top + height;
            return;
        }
        right = std::max(right, left + width);
        bottom = std::max(bottom, top + height);
    };
    take(record.size_width, record.size_height);
    const wxImage* image = record.HasGUIImage ? record.FirstSlotBitmap() : nullptr;
    if (image && image->IsOk())
        take(image->GetWidth(), std::min<int64_t>(record.size_height, image->GetHeight()));
    if (right == left) return {};
    // One pixel of margin: a pen may blend into the pixels beside its line
    // where the device antialiases.
    left = std::max<int64_t>(left - 1, 0);
    top = std::max<int64_t>(top - 1, 0);
    right = std::min<int64_t>(right + 1, client.x);
    bottom = std::min<int64_t>(bottom + 1, client.y);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void DesignPainter::PaintDesign(wxDC& dc, const wxSize& client, const wxImage* background,
                                const ControlList& controls, const wxRegion* update) {
    ++paint_;
    const wxRect all(client);
    const bool whole = !update || update->Contains(all) == wxInRegion;
    if (!whole) {
        if (update->IsEmpty()) return;
        dc.SetDeviceClippingRegion(*update);
    }
    dc.SetPen(workspace_pen_);
    dc.SetBrush(workspace_brush_);
    dc.DrawRectangle(0, 0, client.x, client.y);
    if (background && background->IsOk())
        dc.DrawBitmap(BitmapOf(*background, background->GetHeight()), 0, 0, false);
    for (const auto& record : controls) {
        if (!whole && update->Contains(Extent(*record, client)) == wxOutRegion) continue;
        DrawControl(*record, dc);
    }
    if (whole) {
        // Only a whole paint has seen every control: a part paint keeps the
        // bitmaps of the ones it skipped.
        DropUnused();
    } else {
        dc.DestroyClippingRegion();
    }
}

}  // namespace kw
