#pragma once

#include <stdlib.h>

#include "engine/services/Random.h"

namespace desktop {

// The system's generator: unbiased, seeded by the kernel, never repeats a run.
class SystemRandom : public engine::Random {
  public:
    std::uint32_t next() override { return arc4random(); }
};

}  // namespace desktop
