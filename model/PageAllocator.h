// An allocator that takes big blocks straight from the system as pages of
// their own, for the short-lived copies of a configuration file.
//
// glibc raises its threshold for mapping blocks of their own each time a big
// mapped block is freed (code generation frees several MB). From then on a
// MB-sized buffer is carved from the heap instead, and freeing it there makes
// glibc hand the freed top of the heap back to the system: every following
// load then faults all its TinyXML nodes in again (about a third slower).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>
#include <string>

namespace kw {

template <class T>
struct PageAllocator {
    using value_type = T;
    // Below this, the ordinary heap is the cheaper home.
    static constexpr std::size_t kMappedBytes = std::size_t{64} << 10;

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes) return static_cast<T*>(::operator new(bytes));
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kMappedBytes) ::operator delete(p);
        else ::munmap(p, bytes);
    }
    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept { return true; }
};

// A byte string whose big buffers live in pages of their own.
using PageString = std::basic_string<char, std::char_traits<char>, PageAllocator<char>>;

}  // namespace kw
