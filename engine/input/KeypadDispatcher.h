#pragma once

#include "engine/input/DelegateList.h"

namespace engine {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

// The back key goes to every registered delegate, in order of registration.
class KeypadDispatcher : public DelegateList<KeypadDelegate> {
  public:
    void backClicked() {
        for (auto& [delegate, owner] : snapshot())
            if (isRegistered(delegate)) delegate->keyBackClicked();
    }
};

}  // namespace engine
