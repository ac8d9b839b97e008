#pragma once
// Stand-in: CParamDisplay. It takes no listener and no tag.
#include "ccontrol.h"

namespace VSTGUI {

class CParamDisplay : public CControl
{
public:
    enum Style
    {
        kShadowText = 1 << 0,
        k3DIn = 1 << 1,
        k3DOut = 1 << 2,
        kNoTextStyle = 1 << 3,
        kNoDrawStyle = 1 << 4,
        kRoundRectStyle = 1 << 5,
        kNoFrame = 1 << 6,
        kLastStyle = kNoFrame
    };

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);

protected:
    ~CParamDisplay() noexcept override;
};

}  // namespace VSTGUI
