/*
 * Declares a control that shows a frame of its background bitmap; the overload giving frame count
 * and height depends on VSTGUI_ENABLE_DEPRECATED_METHODS.
 */
#pragma once
// Stand-in: CMovieBitmap.
#include "ccontrol.h"

namespace VSTGUI {

class CMovieBitmap : public CControl
{
public:
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    CMovieBitmap(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CMovieBitmap() noexcept override;
};

}  // namespace VSTGUI
