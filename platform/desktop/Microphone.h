#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Where the voice recorder takes its samples from: 16-bit mono at the recorder's rate. All
// calls come from the frame thread; a device that captures on a thread of its own hands its
// samples (and the news that it went away) over in drain().
class Microphone {
  public:
    virtual ~Microphone() = default;
    // Starts capturing. False, with the reason in `why`, when there is nothing to record from.
    [[nodiscard]] virtual bool open(std::string& why) = 0;
    // Appends what was captured since the last call. False once the device has gone away
    // (unplugged, or its driver gave up): nothing more will come, close() is still due.
    [[nodiscard]] virtual bool drain(std::vector<std::int16_t>& into) = 0;
    virtual void close() = 0;
};

// The recorder's own test source: always there, it captures silence, one frame's worth
// (1/60 s) a drain. It stands in for a microphone where pictures and traces must not
// depend on the machine's sound devices (the tour).
class SilentMicrophone : public Microphone {
  public:
    explicit SilentMicrophone(int sampleRate) : perDrain_(std::size_t(sampleRate / 60)) {}
    [[nodiscard]] bool open(std::string&) override { return true; }
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override {
        into.insert(into.end(), perDrain_, 0);
        return true;
    }
    void close() override {}

  private:
    std::size_t perDrain_;
};

}  // namespace desktop
