#pragma once
// The canvas's design as its paint draws it, without the mark of the shown
// control: drawn by a painter of the canvas's own kind into any device
// context, so that tests compare pixels without reaching into the window.
#include <wx/dc.h>
#include <wx/settings.h>

#include "canvas/DesignCanvas.h"
#include "canvas/DesignPainter.h"

namespace kw::test {

inline void RenderDesign(const DesignCanvas& canvas, wxDC& dc) {
    DesignPainter painter(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    painter.PaintDesign(dc, canvas.GetClientSize(), canvas.has_background ? &canvas.background_image : nullptr,
                        canvas.placed_controls);
}

}  // namespace kw::test
