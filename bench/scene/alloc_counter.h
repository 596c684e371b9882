#pragma once
#include <cstddef>

namespace vh::bench {

// Number of calls of the global operator new so far (replaced in alloc_counter.cpp).
size_t AllocationCount();

}  // namespace vh::bench
