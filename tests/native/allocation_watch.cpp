// The test program's own operator new: it takes memory from malloc and, while a test
// watches, records the largest size asked for.
#include "allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gWatching.load(std::memory_order_relaxed) && size > gLargest.load(std::memory_order_relaxed)) gLargest = size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qim_test {

std::size_t largestAllocation(const std::function<void()>& action) {
    gLargest = 0;
    gWatching = true;
    action();
    gWatching = false;
    return gLargest;
}

}  // namespace qim_test
