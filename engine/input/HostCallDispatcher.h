#pragma once

#include "engine/input/DelegateList.h"
#include "engine/services/HostInbox.h"

namespace engine {

class HostCallDelegate {
  public:
    virtual ~HostCallDelegate() = default;
    virtual void hostCalled(const HostCall& call) = 0;
};

// A host's call goes to every registered delegate, in order of registration, on the frame
// thread. A delegate may add or remove delegates (itself included) from inside hostCalled:
// one removed is skipped, one added hears the next call.
class HostCallDispatcher : public DelegateList<HostCallDelegate> {
  public:
    void deliver(const HostCall& call) {
        for (auto& [delegate, owner] : snapshot())
            if (isRegistered(delegate)) delegate->hostCalled(call);
    }
};

}  // namespace engine
