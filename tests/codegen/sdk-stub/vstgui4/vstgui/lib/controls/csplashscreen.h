/*
 * Declares a control that shows a further picture or view when used, and an animated variant of
 * it.
 */
#pragma once
// Stand-in: CSplashScreen and CAnimationSplashScreen.
#include "ccontrol.h"

namespace VSTGUI {

class CSplashScreen : public CControl
{
public:
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CRect& toDisplay, const CPoint& offset = CPoint(0, 0));
    // Takes a whole view to show, where the other constructor takes a bitmap and the rectangle to
    // display it in.
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView);

protected:
    ~CSplashScreen() noexcept override;
};

class CAnimationSplashScreen : public CSplashScreen
{
public:
    // Takes no listener, so one has to be set afterwards through setListener.
    CAnimationSplashScreen(const CRect& size, int32_t tag, CBitmap* background, CBitmap* splashBitmap);

protected:
    ~CAnimationSplashScreen() noexcept override;
};

}  // namespace VSTGUI
