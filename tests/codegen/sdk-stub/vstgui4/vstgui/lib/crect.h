/*
 * Declares a rectangle kept as four edges, so that width and height are derived from them.
 */
#pragma once
// Stand-in: VSTGUI's rectangle. Four values are edges; two points are origin and size.
#include "cpoint.h"

namespace VSTGUI {

struct CRect
{
    constexpr CRect() = default;
    inline constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
    : left(left), top(top), right(right), bottom(bottom) {}
    // Origin (10, 10) with size (20, 5) gives the edges 10, 10, 30, 15. The same four numbers
    // passed singly would be edges, with the bottom above the top.
    CRect(const CPoint& origin, const CPoint& size);

    CRect& operator()(CCoord left, CCoord top, CCoord right, CCoord bottom);
    CCoord getWidth() const;
    CCoord getHeight() const;
    CRect& setWidth(CCoord width);
    CRect& setHeight(CCoord height);
    CRect& offset(CCoord c);
    CRect& moveTo(CCoord x, CCoord y);
    CRect& inset(CCoord deltaX, CCoord deltaY);
    CPoint getTopLeft() const;
    void setSize(const CPoint& size);

    CCoord left {};
    CCoord top {};
    CCoord right {};
    CCoord bottom {};
};

}  // namespace VSTGUI
