#pragma once
// Stand-in: the listener a control reports to. Only valueChanged must be written.
#include "../vstguibase.h"

namespace VSTGUI {

class IControlListener
{
public:
    virtual ~IControlListener() noexcept = default;
    virtual void valueChanged(CControl* pControl) = 0;
    virtual int32_t controlModifierClicked(CControl* pControl, CButtonState button);
    virtual void controlBeginEdit(CControl* pControl);
    virtual void controlEndEdit(CControl* pControl);
    virtual void controlTagWillChange(CControl* pControl);
    virtual void controlTagDidChange(CControl* pControl);
};

}  // namespace VSTGUI
