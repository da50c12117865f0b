#pragma once

#include <atomic>

namespace engine {

// The index of the item the running screen shows (a reading screen: its passage), which
// the screen publishes on its own thread and a host may read from any thread: a host that
// keeps or judges what the user did there learns from it what "there" is. It is no
// setting (nothing is stored) and nothing is traced. kNone until a screen publishes.
class ShownIndex {
  public:
    static constexpr int kNone = -1;

    void publish(int index) { index_.store(index, std::memory_order_relaxed); }
    int current() const { return index_.load(std::memory_order_relaxed); }

  private:
    std::atomic<int> index_{kNone};
};

}  // namespace engine
