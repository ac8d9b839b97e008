#pragma once
// Stand-in: VSTGUI's view. Views are reference counted; the destructor is protected.
#include "cbitmap.h"

namespace VSTGUI {

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const;
    virtual void setTransparency(bool val);
    bool getTransparency() const;
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const;
    virtual void setVisible(bool state);
    virtual void setMouseEnabled(bool bEnable = true);
    virtual void invalid();
    virtual void setDirty(bool val = true);
    CFrame* getFrame() const;

protected:
    ~CView() noexcept override;
};

}  // namespace VSTGUI
