#pragma once

#include <cstdint>

namespace benchsupport {

// Allocations made with operator new in this process so far (the benchmark binary counts
// them; a frame's share shows whether a steady frame allocates).
std::uint64_t allocations();

}  // namespace benchsupport
