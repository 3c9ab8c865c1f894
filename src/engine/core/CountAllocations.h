/*
 * Sends the throwing, array, aligned and nothrow forms of operator new through two helpers that
 * note the request and then take memory from malloc or posix_memalign. Each delete form just calls
 * free, which accepts memory from both sources, so sizes and alignments passed to delete are
 * ignored. A namespace-scope object reports the installation during static initialisation, without
 * a call from main.
 */
#pragma once
// Replaces the global operator new and delete so that every heap allocation of the program is counted
// (see AllocationCounter.h). Include it in exactly one source file of the program (its main, a benchmark,
// a test program); a second inclusion fails to link.

#include <cstdlib>
#include <new>

#include "engine/core/AllocationCounter.h"

namespace engine::detail {
// Note comes before malloc, so a request that then fails has been noted too. It runs inside
// operator new, so Note must not allocate with new itself, or it would recurse.
inline void* CountedAlloc(std::size_t size) {
    AllocationCounter::Note();
    // malloc(0) may return null, which would look like exhausted memory here; asking for one byte
    // gives a zero-size new a real, distinct pointer.
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    AllocationCounter::Note();
    // posix_memalign rejects alignments below the size of a pointer, so smaller ones are raised:
    // with 8-byte pointers, 4 becomes 8 and 64 stays 64.
    const auto a =
        static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    void* p = nullptr;
    if (posix_memalign(&p, a, size != 0 ? size : 1) == 0) return p;
    throw std::bad_alloc();
}
struct CountingInstalled {
    CountingInstalled() { AllocationCounter::Install(); }
};
inline const CountingInstalled countingInstalled;
}  // namespace engine::detail

void* operator new(std::size_t size) { return engine::detail::CountedAlloc(size); }
void* operator new[](std::size_t size) { return engine::detail::CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The helper reports failure by throwing; the exception must be caught here, since one leaving
    // a noexcept function ends the program.
    try {
        return engine::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return engine::detail::CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return engine::detail::CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return engine::detail::CountedAlignedAlloc(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return engine::detail::CountedAlignedAlloc(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return engine::detail::CountedAlignedAlloc(size, align);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
