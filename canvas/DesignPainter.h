#pragma once
// Drawing the design into any device context: the window when the canvas
// paints, or a memory bitmap.
#include <cstdint>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/region.h>

#include "model/ControlList.h"

class wxDC;

namespace kw {

class DesignPainter {
public:
    explicit DesignPainter(const wxColour& workspace);

    // Workspace colour over the whole client area, the background (when
    // given) unscaled at the origin, then the controls from index 0 up and,
    // over everything, the mark of the control given as marked.
    // Given an update region, only its pixels are drawn, exactly as a whole
    // paint draws them, and controls wholly outside it are not visited.
    void PaintDesign(wxDC& dc, const wxSize& client, const wxBitmap* background,
                     const ControlList& controls, const wxRegion* update = nullptr,
                     const ControlRecord* marked = nullptr);
    // The pixels of the client area that DrawControl may change for this
    // record, and its mark: empty when neither reaches into it.
    static wxRect Extent(const ControlRecord& record, const wxSize& client);
    // One control: a black box with a white outline, or the top size_height
    // rows of its first image drawn with their mask. Drawing inside clip, the
    // clipping region the device context has, if any.
    void DrawControl(const ControlRecord& record, wxDC& dc, const wxRegion* clip = nullptr);

    // What of a record its drawing and its mark depend on: records of equal
    // looks are drawn alike, at the same place.
    struct Look {
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool gui_image = false;
        bool opaque = false;
        const void* picture = nullptr;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const ControlRecord& record);

private:
    // The control the property panel shows: a ring one pixel outside its
    // box, of black and white dashes that no design draws.
    void DrawMark(const ControlRecord& record, wxDC& dc);

    wxPen workspace_pen_;
    wxBrush workspace_brush_;
    wxPen outline_pen_;  // the white one-pixel outline of a box
};

}  // namespace kw
