/*
 * Declares the container through which views are nested, the frame being one such container.
 */
#pragma once
// Stand-in: a view holding views; addView takes over the caller's reference.
#include "cview.h"

namespace VSTGUI {

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);

    virtual bool addView(CView* pView, CView* pBefore = nullptr);
    bool addView(CView* pView, const CRect& mouseableArea, bool mouseEnabled = true);
    // With withForget true the container's reference is dropped; with false it passes to the
    // caller.
    virtual bool removeView(CView* pView, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    virtual void setBackgroundColor(const CColor& color);
    template <typename Proc>
    void forEachChild(Proc proc) const
    {
        // Calls proc once with a null view, so proc must accept a CView pointer and cope with
        // null.
        proc(static_cast<CView*>(nullptr));
    }

protected:
    ~CViewContainer() noexcept override;
};

}  // namespace VSTGUI
