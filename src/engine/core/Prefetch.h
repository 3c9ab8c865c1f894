#pragma once

#include <algorithm>
#include <cstddef>

namespace engine {

// Asks for the cache lines of an object ahead of its use, at most its first `limit` bytes. Walks over
// thousands of scattered objects wait on memory far more than they compute; fetching a few objects
// ahead overlaps those waits. A prefetch never faults, so a stale address costs nothing.
template <class T>
inline void Prefetch(const T* p, size_t limit = sizeof(T)) {
    const char* at = reinterpret_cast<const char*>(p);
    const size_t bytes = std::min(sizeof(T), limit);
    for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(at + off);
}

}  // namespace engine
