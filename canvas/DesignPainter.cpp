#include "canvas/DesignPainter.h"

#include <algorithm>
#include <string_view>

#include <wx/dc.h>

#include "ui/Pictures.h"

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

// The drawable picture of slot 0: a picture of any other kind (none is
// made in the program) draws nothing.
const BitmapPicture* DrawnPicture(const ControlRecord& record) {
    return record.HasGUIImage ? dynamic_cast<const BitmapPicture*>(record.FirstSlotBitmap())
                              : nullptr;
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

void DesignPainter::DrawControl(const ControlRecord& record, wxDC& dc, const wxRegion* clip) {
    if (!record.HasGUIImage) {
        DrawBox(dc, outline_pen_, record);
        return;
    }
    if (IsOpaque(record)) DrawBox(dc, outline_pen_, record);
    // No slot at all, or a slot without a decoded picture: the box (if any)
    // is all there is to draw.
    const BitmapPicture* picture = DrawnPicture(record);
    if (!picture) return;
    // Only rows the picture has are drawn, and none for a height below 1.
    const int rows = std::min<int32_t>(record.size_height, picture->GetHeight());
    if (rows < 1) return;
    const int64_t left = record.pos_x;
    const int64_t top = record.pos_y;
    if (OutsideArea(dc.GetSize(), left, top, left + picture->GetWidth(), top + rows)) return;
    // The picture is kept whole; of a strip of frames the top rows show,
    // cut by a clip that narrows the one the paint has.
    const bool cut = rows < picture->GetHeight();
    if (cut) dc.SetClippingRegion(record.pos_x, record.pos_y, picture->GetWidth(), rows);
    dc.DrawBitmap(picture->Bitmap(), record.pos_x, record.pos_y, true);
    if (cut) {
        dc.DestroyClippingRegion();
        if (clip) dc.SetDeviceClippingRegion(*clip);
    }
}

DesignPainter::Look DesignPainter::LookOf(const ControlRecord& record) {
    return {record.pos_x,      record.pos_y,      record.size_width,
            record.size_height, record.HasGUIImage, IsOpaque(record),
            record.HasGUIImage ? record.FirstSlotBitmap() : nullptr};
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
    if (const BitmapPicture* picture = DrawnPicture(record))
        take(picture->GetWidth(), std::min<int64_t>(record.size_height, picture->GetHeight()));
    // One pixel of margin: the mark lies there, and a pen may blend into the
    // pixels beside its line where the device antialiases.
    left -= 1;
    top -= 1;
    right = std::max(right, left + 1) + 1;
    bottom = std::max(bottom, top + 1) + 1;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, client.x);
    bottom = std::min<int64_t>(bottom, client.y);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void DesignPainter::DrawMark(const ControlRecord& record, wxDC& dc) {
    const wxSize area = dc.GetSize();
    // The ring's corners, pulled in to just beyond the area like a box's.
    const int64_t left = std::max<int64_t>(int64_t{record.pos_x} - 1, -1);
    const int64_t top = std::max<int64_t>(int64_t{record.pos_y} - 1, -1);
    const int64_t right = std::min<int64_t>(
        std::max<int64_t>(int64_t{record.pos_x} + record.size_width, record.pos_x), area.x);
    const int64_t bottom = std::min<int64_t>(
        std::max<int64_t>(int64_t{record.pos_y} + record.size_height, record.pos_y), area.y);
    if (right < 0 || bottom < 0 || left >= area.x || top >= area.y) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    constexpr int kDash = 4;
    // Dashes of one pixel's width, filled, so that they sit on whole pixels
    // wherever the device antialiases.
    auto dashes = [&](int64_t x, int64_t y, int64_t length, bool across) {
        for (int64_t at = 0; at < length; at += kDash) {
            const int64_t n = std::min<int64_t>(kDash, length - at);
            dc.SetBrush((at / kDash) % 2 ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
            if (across)
                dc.DrawRectangle(static_cast<wxCoord>(x + at), static_cast<wxCoord>(y),
                                 static_cast<wxCoord>(n), 1);
            else
                dc.DrawRectangle(static_cast<wxCoord>(x), static_cast<wxCoord>(y + at), 1,
                                 static_cast<wxCoord>(n));
        }
    };
    const int64_t width = right - left + 1;
    const int64_t height = bottom - top + 1;
    dashes(left, top, width, true);
    dashes(left, bottom, width, true);
    dashes(left, top + 1, height - 2, false);
    dashes(right, top + 1, height - 2, false);
}

void DesignPainter::PaintDesign(wxDC& dc, const wxSize& client, const wxBitmap* background,
                                const ControlList& controls, const wxRegion* update,
                                const ControlRecord* marked) {
    const wxRect all(client);
    const bool whole = !update || update->Contains(all) == wxInRegion;
    if (!whole) {
        if (update->IsEmpty()) return;
        dc.SetDeviceClippingRegion(*update);
    }
    const wxRegion* clip = whole ? nullptr : update;
    dc.SetPen(workspace_pen_);
    dc.SetBrush(workspace_brush_);
    dc.DrawRectangle(0, 0, client.x, client.y);
    if (background && background->IsOk()) dc.DrawBitmap(*background, 0, 0, false);
    for (const auto& record : controls) {
        if (!whole && update->Contains(Extent(*record, client)) == wxOutRegion) continue;
        DrawControl(*record, dc, clip);
    }
    if (marked) DrawMark(*marked, dc);
    if (!whole) dc.DestroyClippingRegion();
}

}  // namespace kw
