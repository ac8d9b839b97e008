#pragma once
// How much heap a piece of code asks for, counted by the sanitizer's own
// allocator hooks: every malloc and operator new of every library, wx's
// decoders and libpng included. Without AddressSanitizer nothing is counted
// and Available() is false.
#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define KW_ALLOCATION_METER 1
// From the sanitizer runtime (gcc ships the library, not its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace kw::test {

class AllocationMeter {
public:
    AllocationMeter() {
#ifdef KW_ALLOCATION_METER
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        available_ = installed;
#endif
        Total() = 0;
        Largest() = 0;
        Counting() = true;
    }
    ~AllocationMeter() { Counting() = false; }
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    bool Available() const { return available_; }
    // All bytes asked for while the meter lived: at least the peak in use.
    std::uint64_t total() const { return Total(); }
    std::uint64_t largest() const { return Largest(); }

private:
    static std::atomic<std::uint64_t>& Total() {
        static std::atomic<std::uint64_t> n{0};
        return n;
    }
    static std::atomic<std::uint64_t>& Largest() {
        static std::atomic<std::uint64_t> n{0};
        return n;
    }
    static std::atomic<bool>& Counting() {
        static std::atomic<bool> on{false};
        return on;
    }
    static void OnMalloc(const volatile void*, std::size_t size) {
        if (!Counting()) return;
        Total() += size;
        std::uint64_t seen = Largest();
        while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
        }
    }
    static void OnFree(const volatile void*) {}
    bool available_ = false;
};

}  // namespace kw::test
