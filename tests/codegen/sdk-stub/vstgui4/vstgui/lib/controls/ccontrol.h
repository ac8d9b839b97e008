/*
 * Gives a view a value with a range and default, plus a tag and a listener by which its owner
 * learns of changes. An edit is bracketed by beginEdit and endEdit, with valueChanged between
 * them.
 */
#pragma once
// Stand-in: the base of every control.
#include "../cview.h"
#include "icontrollistener.h"

namespace VSTGUI {

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* pBackground = nullptr);

    virtual void setValue(float val);
    virtual float getValue() const;
    // Takes 0 to 1 and maps it onto the range: with min -12 and max 12, 0.75 becomes 6.
    virtual void setValueNormalized(float val);
    virtual float getValueNormalized() const;
    virtual void setMin(float val);
    virtual float getMin() const;
    virtual void setMax(float val);
    virtual float getMax() const;
    virtual void setDefaultValue(float val);
    virtual float getDefaultValue() const;
    virtual void setTag(int32_t val);
    virtual int32_t getTag() const;
    virtual void setListener(IControlListener* l);
    virtual IControlListener* getListener() const;
    virtual void beginEdit();
    virtual void endEdit();
    virtual void valueChanged();
    virtual void setWheelInc(float val);

protected:
    ~CControl() noexcept override;
};

}  // namespace VSTGUI
