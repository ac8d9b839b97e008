/*
 * Declares a control showing a number as digits from a bitmap; xpos and ypos are arrays of digit
 * positions.
 */
#pragma once
// Stand-in: CSpecialDigit.
#include "ccontrol.h"

namespace VSTGUI {

class CSpecialDigit : public CControl
{
public:
    CSpecialDigit(const CRect& size, IControlListener* listener, int32_t tag, int32_t dwPos, int32_t iNumbers,
                  int32_t* xpos, int32_t* ypos, int32_t width, int32_t height, CBitmap* background);

protected:
    ~CSpecialDigit() noexcept override;
};

}  // namespace VSTGUI
