/*
 * Declares a point of two doubles that starts at 0, 0.
 */
#pragma once
// Stand-in: VSTGUI's point.
#include "vstguibase.h"

namespace VSTGUI {

struct CPoint
{
    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}
    CPoint& operator()(CCoord _x, CCoord _y);
    CPoint& offset(const CCoord c);

    CCoord x {};
    CCoord y {};
};

}  // namespace VSTGUI
