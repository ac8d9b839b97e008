/*
 * Declares the vertical and horizontal switches, which share a base, and a rocker switch that
 * derives from the control directly. Frame data is passed only to the overloads kept under
 * VSTGUI_ENABLE_DEPRECATED_METHODS; the others get just the bitmap.
 */
#pragma once
// Stand-in: the switches.
#include "ccontrol.h"

namespace VSTGUI {

class CSwitchBase : public CControl
{
public:
    CSwitchBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);

protected:
    ~CSwitchBase() noexcept override;
};

class CVerticalSwitch : public CSwitchBase
{
public:
    CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    // Three integers or coordinates stand before the bitmap: the frame count, the height of one
    // frame and the number of positions. All are numeric, so swapping them still compiles.
    CVerticalSwitch(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                    CCoord heightOfOneImage, int32_t iMaxPositions, CBitmap* background,
                    const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CVerticalSwitch() noexcept override;
};

class CHorizontalSwitch : public CSwitchBase
{
public:
    CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    CHorizontalSwitch(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                      CCoord heightOfOneImage, int32_t iMaxPositions, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CHorizontalSwitch() noexcept override;
};

// Not derived from CSwitchBase, so code taking that base cannot receive a rocker.
class CRockerSwitch : public CControl
{
public:
    enum Style
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1
    };

    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const int32_t style = kHorizontal);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    // The offset has no default here; with one, a call that stops at the bitmap would be ambiguous
    // with the first constructor.
    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CPoint& offset, const int32_t style = kHorizontal);
    // Chosen when a height rather than a bitmap follows the tag.
    CRockerSwitch(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                  CBitmap* background, const CPoint& offset = CPoint(0, 0), const int32_t style = kHorizontal);
#endif

protected:
    ~CRockerSwitch() noexcept override;
};

}  // namespace VSTGUI
