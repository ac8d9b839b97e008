/*
 * Supplies the counting base, the smart pointer, and the string, colour and coordinate types on
 * which the other VSTGUI headers rest. Objects start with one reference; remember and forget raise
 * and lower the count.
 */
#pragma once
// Stand-in: base types and reference counting of VSTGUI 4.14.
#include <atomic>
#include <cstdint>
#include <string>

#ifndef VSTGUI_ENABLE_DEPRECATED_METHODS
// Defined only when unset, so a build can pass 0 to hide the older constructors.
#define VSTGUI_ENABLE_DEPRECATED_METHODS 1
#endif
#define VSTGUI_INT32 int32_t

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;

enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

template <typename T>
class ReferenceCounted
{
public:
    ReferenceCounted() = default;
    virtual ~ReferenceCounted() noexcept = default;
    // A copy would duplicate the count without its holders, so copying is deleted.
    ReferenceCounted(const ReferenceCounted&) = delete;
    ReferenceCounted& operator=(const ReferenceCounted&) = delete;

    virtual void forget();
    virtual void remember();
    int32_t getNbReference() const;

private:
    // The creator holds the first reference: one remember makes it 2, and two calls of forget then
    // release the object.
    T nbReference {1};
};

using NonAtomicReferenceCounted = ReferenceCounted<int32_t>;
using AtomicReferenceCounted = ReferenceCounted<std::atomic<int32_t>>;

class CBaseObject : public NonAtomicReferenceCounted
{
public:
    ~CBaseObject() noexcept override = default;
    virtual CMessageResult notify(CBaseObject* sender, const char* message);
};

template <class I>
class SharedPointer
{
public:
    // By default this adds a reference of its own. Passing false takes over the caller's, as a
    // freshly created object needs.
    SharedPointer(I* ptr, bool remember = true) noexcept;
    SharedPointer() noexcept;
    SharedPointer(const SharedPointer&) noexcept;
    ~SharedPointer() noexcept;
    I* get() const noexcept;
    I* operator->() const noexcept;
};

template <class I>
SharedPointer<I> owned(I* p) noexcept;

class UTF8String
{
public:
    UTF8String(UTF8StringPtr str = nullptr);
    UTF8String(const std::string& str);
    UTF8StringPtr data() const noexcept;
};

struct CColor
{
    uint8_t red {255};
    uint8_t green {255};
    uint8_t blue {255};
    uint8_t alpha {255};
};

class CDrawContext;
class CButtonState;
class CFrame;
class CView;
class CControl;
class CBitmap;

}  // namespace VSTGUI
