#pragma once
// Stand-in: CXYPad. Size only; its range is fixed (setMin and setMax are protected).
#include "cparamdisplay.h"

namespace VSTGUI {

class CXYPad : public CParamDisplay
{
public:
    explicit CXYPad(const CRect& size = CRect(0, 0, 0, 0));

    void setHandleBitmap(CBitmap* bitmap);
    CBitmap* getHandleBitmap() const;

    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

protected:
    void setMin(float val) override;
    void setMax(float val) override;
    ~CXYPad() noexcept override;
};

}  // namespace VSTGUI
