#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A call the app's host makes of its own accord, into the app: a name ("voiceEnded") and
// one string argument ("play").
struct HostCall {
    std::string name;
    std::string argument;

    bool operator==(const HostCall&) const = default;
};

// Where a host leaves its calls into the app. post() may come from any thread, the host's
// own sound thread or a call the app is making into the host included: it only queues, and
// nothing of the app runs inside it. The director takes what was posted at the start of its
// next frame (take(), on the frame thread) and hands it on in the order posted.
class HostInbox {
  public:
    void post(HostCall call);
    // Everything posted so far, oldest first; the inbox is empty afterwards.
    [[nodiscard]] std::vector<HostCall> take();

  private:
    std::mutex mutex_;
    std::vector<HostCall> posted_;
};

}  // namespace engine
