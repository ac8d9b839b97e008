/*
 * Declares a button drawn from a bitmap; its older overload takes a frame height but, unlike that
 * of CMovieBitmap, no frame count.
 */
#pragma once
// Stand-in: CMovieButton.
#include "ccontrol.h"

namespace VSTGUI {

class CMovieButton : public CControl
{
public:
    CMovieButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    CMovieButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                 CBitmap* background, const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CMovieButton() noexcept override;
};

}  // namespace VSTGUI
