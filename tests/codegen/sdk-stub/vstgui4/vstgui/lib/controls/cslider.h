/*
 * Declares a slider and its vertical and horizontal forms over a common base. Each form can be
 * placed in two ways, by the handle's two end positions or by a handle offset and a range, and
 * passes its events to the listener under its tag.
 */
#pragma once
// Stand-in: the sliders. Handle positions are in the coordinates of the size rectangle.
#include "ccontrol.h"

namespace VSTGUI {

class CSliderBase : public CControl
{
public:
    enum Style
    {
        // The first two bits give the axis and the other four the end, so a style usually joins
        // one of each.
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
        kLeft = 1 << 2,
        kRight = 1 << 3,
        kTop = 1 << 4,
        kBottom = 1 << 5
    };

protected:
    // Protected, so the base cannot be created on its own.
    CSliderBase(const CRect& size, IControlListener* listener, int32_t tag);
    ~CSliderBase() noexcept override;
};

class CSlider : public CSliderBase
{
public:
    // With a size rectangle whose left edge is 100, an iMinPos of 110 puts the handle's start 10
    // units inside the slider. The default style is 4 | 1 = 5.
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos, int32_t iMaxPos,
            CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
            const int32_t style = kLeft | kHorizontal);
    // Told apart from the overload above by its fourth argument, a point instead of an integer.
    CSlider(const CRect& rect, IControlListener* listener, int32_t tag, const CPoint& offsetHandle,
            int32_t rangeHandle, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
            const int32_t style = kLeft | kHorizontal);

protected:
    ~CSlider() noexcept override;
};

class CVerticalSlider : public CSlider
{
public:
    // The default style is kBottom alone, 32, without the kVertical bit that names the axis.
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos,
                    int32_t iMaxPos, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
                    const int32_t style = kBottom);
    CVerticalSlider(const CRect& rect, IControlListener* listener, int32_t tag, const CPoint& offsetHandle,
                    int32_t rangeHandle, CBitmap* handle, CBitmap* background,
                    const CPoint& offset = CPoint(0, 0), const int32_t style = kBottom);

protected:
    ~CVerticalSlider() noexcept override;
};

class CHorizontalSlider : public CSlider
{
public:
    // Likewise the default is kRight alone, 8, while the default of CSlider spells out
    // kHorizontal.
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos,
                      int32_t iMaxPos, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0), const int32_t style = kRight);
    CHorizontalSlider(const CRect& rect, IControlListener* listener, int32_t tag, const CPoint& offsetHandle,
                      int32_t rangeHandle, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0), const int32_t style = kRight);

protected:
    ~CHorizontalSlider() noexcept override;
};

}  // namespace VSTGUI
