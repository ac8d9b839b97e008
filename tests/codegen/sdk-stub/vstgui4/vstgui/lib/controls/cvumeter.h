#pragma once
// Stand-in: CVuMeter. It takes no listener and no tag.
#include "ccontrol.h"

namespace VSTGUI {

class CVuMeter : public CControl
{
public:
    enum Style
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1
    };

    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed, int32_t style = kVertical);

    virtual void setDecreaseStepValue(float value);

protected:
    ~CVuMeter() noexcept override;
};

}  // namespace VSTGUI
