/*
 * Declares two knobs over a shared base: one draws a handle or corona over its background, the
 * other shows frames of a bitmap.
 */
#pragma once
// Stand-in: CKnob and CAnimKnob.
#include "ccontrol.h"

namespace VSTGUI {

class CKnobBase : public CControl
{
public:
    CKnobBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);

protected:
    ~CKnobBase() noexcept override;
};

class CKnob : public CKnobBase
{
public:
    enum DrawStyle
    {
        // Zero is the absence of the other bits, so it cannot be tested with a bitwise and.
        kLegacyHandleLineDrawing = 0,
        kHandleCircleDrawing = 1 << 0,
        kCoronaDrawing = 1 << 1,
        kCoronaFromCenter = 1 << 2,
        kCoronaInverted = 1 << 3,
        kCoronaLineDashDot = 1 << 4,
        kCoronaOutline = 1 << 5,
        kCoronaLineCapButt = 1 << 6,
        kSkipHandleDrawing = 1 << 7
    };

    // Styles are joined by or: kCoronaDrawing | kCoronaFromCenter is 2 | 4 = 6. The handle has no
    // default and must be passed, even if null.
    CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
          const CPoint& offset = CPoint(0, 0), int32_t drawStyle = kLegacyHandleLineDrawing);

protected:
    ~CKnob() noexcept override;
};

class CAnimKnob : public CKnobBase
{
public:
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    // The frame count and height are passed here, while the constructor above takes neither.
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CAnimKnob() noexcept override;
};

}  // namespace VSTGUI
