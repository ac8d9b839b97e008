/*
 * Declares the view interface and the rectangle it passes sizes in; all its methods are pure
 * virtual, so a view class can be created only once each is overridden.
 */
#pragma once
// Stand-in for the plug-in view interface.
#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {

struct ViewRect
{
    ViewRect(int32 l = 0, int32 t = 0, int32 r = 0, int32 b = 0);
    int32 left;
    int32 top;
    int32 right;
    int32 bottom;
};

class IPlugView
{
public:
    virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;
    virtual tresult PLUGIN_API removed() = 0;
    virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;
    virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;
};

}  // namespace Steinberg
