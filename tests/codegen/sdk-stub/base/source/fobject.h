/*
 * Declares the base classes that the editor view builds on, from FUnknown through IDependent to
 * FObject, with FCast and IPtr beside them. FObject's methods have no bodies here, so code using
 * them can be compiled but not linked.
 */
#pragma once
// Stand-in for the SDK's reference-counted base object.
#include "base/source/fdebug.h"
#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {

class FUnknown
{
public:
    virtual ~FUnknown() = default;
};

class IDependent : public FUnknown
{
public:
    enum ChangeMessage { kWillChange, kChanged };
    virtual void PLUGIN_API update(FUnknown* changedUnknown, int32 message) = 0;
};

class FObject : public IDependent
{
public:
    FObject();
    ~FObject() override;
    virtual void changed(int32 msg = 0);
    // Overriding the pure update keeps FObject and its subclasses from being abstract.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;
    virtual void addDependent(IDependent* dep);
    virtual void removeDependent(IDependent* dep);
};

template <class C>
C* FCast(FUnknown* unknown);

template <class I>
class IPtr
{
public:
    IPtr(I* ptr = nullptr, bool addRef = true);
    I* operator->() const;
    operator I*() const;
};

}  // namespace Steinberg
