/*
 * Declares an editable label which, unlike the plain label, takes a listener and a tag.
 */
#pragma once
// Stand-in: CTextEdit.
#include "ctextlabel.h"

namespace VSTGUI {

class CTextEdit : public CTextLabel
{
public:
    enum Style
    {
        // Equals 64 << 1 = 128, the first bit after the inherited ones.
        kDoubleClickStyle = kLastStyle << 1
    };

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr txt = nullptr,
              CBitmap* background = nullptr, const int32_t style = 0);

protected:
    ~CTextEdit() noexcept override;
};

}  // namespace VSTGUI
