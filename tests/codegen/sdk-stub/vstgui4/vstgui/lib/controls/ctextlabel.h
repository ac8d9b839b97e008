#pragma once
// Stand-in: CTextLabel. It takes no listener and no tag.
#include "cparamdisplay.h"

namespace VSTGUI {

class CTextLabel : public CParamDisplay
{
public:
    CTextLabel(const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
               const int32_t style = 0);

    virtual void setText(const UTF8String& txt);

protected:
    ~CTextLabel() noexcept override;
};

}  // namespace VSTGUI
