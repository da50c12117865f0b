#pragma once

#include <cstdint>

namespace engine {

// Unbiased 32-bit random numbers; r % n in screen code means next() % n.
class Random {
  public:
    virtual ~Random() = default;
    virtual std::uint32_t next() = 0;
};

}  // namespace engine
