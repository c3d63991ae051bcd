#pragma once

#include <cstddef>

namespace vmag {

// Asks the processor to start loading memory that is wanted shortly, so that a walk over objects scattered on the heap
// need not wait for each of them in turn. Any address will do: a prefetch never faults.
inline void Prefetch(const void* start, size_t bytes) {
    constexpr size_t kCacheLine = 64;
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) {
        __builtin_prefetch(static_cast<const char*>(start) + offset);
    }
}

}  // namespace vmag
