/*
 * Both sides hold the lock just long enough to append or swap out the queue, so handling happens
 * outside it.
 */
#include "engine/services/HostInbox.h"

#include <utility>

namespace engine {

void HostInbox::post(HostCall call) {
    std::lock_guard<std::mutex> hold(mutex_);
    posted_.push_back(std::move(call));
}

std::vector<HostCall> HostInbox::take() {
    std::lock_guard<std::mutex> hold(mutex_);
    return std::exchange(posted_, {});
}

}  // namespace engine
