/*
 * Declares button controls that hand their listener and tag to the common control base. Their
 * destructors are protected, so they live on the heap and end by reference count.
 */
#pragma once
// Stand-in: the buttons.
#include "ccontrol.h"

namespace VSTGUI {

class COnOffButton : public CControl
{
public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* background = nullptr, int32_t style = 0);

protected:
    ~COnOffButton() noexcept override;
};

class CCheckBox : public CControl
{
public:
    enum Styles
    {
        // These are separate bits and may be combined, 1 | 2 = 3 giving both, unlike the styles of
        // CTextButton.
        kAutoSizeToFit = 1 << 0,
        kDrawCrossBox = 1 << 1
    };

    CCheckBox(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
              UTF8StringPtr title = nullptr, CBitmap* bitmap = nullptr, int32_t style = 0);

protected:
    ~CCheckBox() noexcept override;
};

class CKickButton : public CControl
{
public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    // The frame height comes before the bitmap here, so the fourth argument decides which
    // constructor is called.
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));
#endif

protected:
    ~CKickButton() noexcept override;
};

class CTextButton : public CControl
{
public:
    enum Style
    {
        // Plain consecutive values, 0 and 1: a button has one style or the other, never a
        // combination.
        kKickStyle = 0,
        kOnOffStyle
    };

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                UTF8StringPtr title = nullptr, Style = kKickStyle);

    virtual void setIcon(CBitmap* bitmap);
    CBitmap* getIcon() const;

protected:
    ~CTextButton() noexcept override;
};

}  // namespace VSTGUI
