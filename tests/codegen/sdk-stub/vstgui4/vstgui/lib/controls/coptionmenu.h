/*
 * Declares a menu control and its entries, which addEntry creates from a title, a position and
 * flags.
 */
#pragma once
// Stand-in: COptionMenu. Its value is the index of the chosen entry.
#include "cparamdisplay.h"

namespace VSTGUI {

class CMenuItem : public CBaseObject
{
public:
    enum Flags
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kChecked = 1 << 3,
        kSeparator = 1 << 4
    };
};

class COptionMenu : public CParamDisplay
{
public:
    enum Style
    {
        // Continues after the last inherited bit: kLastStyle is 64, so these are 128, 256 and 512
        // and can be joined with the text display styles.
        kPopupStyle = kLastStyle << 1,
        kCheckStyle = kLastStyle << 2,
        kMultipleCheckStyle = kLastStyle << 3
    };

    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* bgWhenClick = nullptr, const int32_t style = 0);
    COptionMenu();

    // The default index of -1 appends the entry.
    virtual CMenuItem* addEntry(const UTF8String& title, int32_t index = -1,
                                int32_t itemFlags = CMenuItem::kNoFlags);

protected:
    ~COptionMenu() noexcept override;
};

}  // namespace VSTGUI
