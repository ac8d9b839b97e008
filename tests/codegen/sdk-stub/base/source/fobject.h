#pragma once
// Stand-in for the SDK's reference-counted base object.
#include "base/source/fdebug.h"
#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {

class FObject
{
public:
    FObject();
    virtual ~FObject();
    virtual void changed(int32 msg = 0);
};

template <class I>
class IPtr
{
public:
    IPtr(I* ptr = nullptr, bool addRef = true);
    I* operator->() const;
    operator I*() const;
};

}  // namespace Steinberg
