/*
 * Declares bitmaps built from a resource description, a size or a platform bitmap, and a variant
 * that also knows how its frames are laid out. Bitmaps are counted atomically, unlike views, whose
 * count is a plain integer.
 */
#pragma once
// Stand-in: VSTGUI's bitmap. No constructor takes an integer.
#include "crect.h"
#include "cresourcedescription.h"

namespace VSTGUI {

class IPlatformBitmap;
using PlatformBitmapPtr = SharedPointer<IPlatformBitmap>;

class CBitmap : public AtomicReferenceCounted
{
public:
    // The description converts implicitly from a string, so CBitmap("knob.png") compiles although
    // this constructor is explicit.
    explicit CBitmap(const CResourceDescription& desc);
    CBitmap(CCoord width, CCoord height);
    CBitmap(CPoint size, double scaleFactor = 1.);
    explicit CBitmap(const PlatformBitmapPtr& platformBitmap);
    ~CBitmap() noexcept override;

    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);
    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const;
    bool isLoaded() const;
    const CResourceDescription& getResourceDescription() const;

protected:
    CBitmap();
};

struct CMultiFrameBitmapDescription
{
    // With the default of one frame per row the frames stand in a single column; six frames at
    // three per row make two rows.
    CPoint frameSize {};
    uint16_t numFrames {};
    uint16_t framesPerRow {1};
};

class CMultiFrameBitmap : public CBitmap
{
public:
    using CBitmap::CBitmap;
    CMultiFrameBitmap(const CResourceDescription& desc, CMultiFrameBitmapDescription multiFrameDesc);
    bool setMultiFrameDesc(CMultiFrameBitmapDescription desc);
};

}  // namespace VSTGUI
