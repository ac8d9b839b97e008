#pragma once
// Drawing the design into any device context: the window's frame buffer
// when the canvas paints, a memory bitmap in tests.
#include <cstdint>
#include <map>
#include <utility>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/region.h>

#include "model/ControlList.h"

class wxDC;

namespace kw {

class DesignPainter {
public:
    explicit DesignPainter(const wxColour& workspace);

    // Workspace colour over the whole client area, the background (when
    // given) unscaled at the origin, then the controls from index 0 up.
    // Given an update region, only its pixels are drawn, exactly as a whole
    // paint draws them, and controls wholly outside it are not visited.
    void PaintDesign(wxDC& dc, const wxSize& client, const wxImage* background,
                     const ControlList& controls, const wxRegion* update = nullptr);
    // The pixels of the client area that DrawControl may change for this
    // record: empty when it draws nothing there.
    static wxRect Extent(const ControlRecord& record, const wxSize& client);
    // One control: a black box with a white outline, or the top size_height
    // rows of its first image drawn with their mask.
    void DrawControl(const ControlRecord& record, wxDC& dc);

    // Bitmaps kept from earlier paints (tests watch it shrink).
    std::size_t CachedBitmaps() const { return bitmaps_.size(); }

private:
    // Turning a decoded image into a bitmap is the costly step of a paint.
    // Each bitmap is kept with a reference to the image data it came from:
    // wx images share their data and copy it before any change, so while the
    // reference lives no other image can have that data address, and a
    // replaced or edited picture always gets a new entry.
    struct CachedBitmap {
        wxImage source;
        wxBitmap bitmap;
        unsigned last_paint = 0;
    };
    const wxBitmap& BitmapOf(const wxImage& image, int rows);
    void DropUnused();

    wxPen workspace_pen_;
    wxBrush workspace_brush_;
    wxPen outline_pen_;  // the white one-pixel outline of a box
    std::map<std::pair<const wxObjectRefData*, int>, CachedBitmap> bitmaps_;
    unsigned paint_ = 0;
};

}  // namespace kw
