/*
 * Declares a control that takes its pictures from one background bitmap, with older constructors
 * present only while VSTGUI_ENABLE_DEPRECATED_METHODS is nonzero.
 */
#pragma once
// Stand-in: CAutoAnimation.
#include "ccontrol.h"

namespace VSTGUI {

class CAutoAnimation : public CControl
{
public:
    CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                   const CPoint& offset);
    // An integer after the tag selects this overload; a bitmap there selects one of the others.
    CAutoAnimation(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                   CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CAutoAnimation() noexcept override;
};

}  // namespace VSTGUI
