/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared atomic
 * counter per request; relaxed order is enough, as the count guards no other data.
 */
#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> count{0};
}

namespace benchsupport {
std::uint64_t allocations() {
    return count.load(std::memory_order_relaxed);
}
}  // namespace benchsupport

// Every allocation of the benchmark binary goes through here and is counted.
void* operator new(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
