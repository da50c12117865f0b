#pragma once

#include <random>

#include "engine/services/Random.h"

namespace web {

// The browser's own random source (crypto.getRandomValues underneath), fresh every run.
class BrowserRandom : public engine::Random {
  public:
    std::uint32_t next() override { return std::uint32_t(device_()); }

  private:
    std::random_device device_;
};

}  // namespace web
