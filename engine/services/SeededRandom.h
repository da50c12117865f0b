#pragma once

#include <cstdint>
#include <random>

#include "engine/services/Random.h"

namespace engine {

// Reproducible random numbers: the standard Mersenne twister, seeded.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
    std::uint32_t next() override { return std::uint32_t(gen_()); }

  private:
    std::mt19937 gen_;
};

}  // namespace engine
