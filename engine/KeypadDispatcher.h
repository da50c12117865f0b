/*
 * Keeps a list of back key delegates, each paired with a reference to its owner, and calls them
 * when the key is pressed.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/RefPtr.h"

namespace engine {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

// The back key goes to every registered delegate, in order of registration.
class KeypadDispatcher {
  public:
    void add(KeypadDelegate* delegate, RefPtr<Ref> owner) {
        // Adding a delegate twice keeps its first place and owner.
        if (!isRegistered(delegate)) delegates_.emplace_back(delegate, std::move(owner));
    }
    void remove(const KeypadDelegate* delegate) {
        std::erase_if(delegates_, [&](const auto& d) { return d.first == delegate; });
    }
    bool isRegistered(const KeypadDelegate* delegate) const {
        return std::any_of(delegates_.begin(), delegates_.end(),
                           [&](const auto& d) { return d.first == delegate; });
    }
    void backClicked() {
        // The copy holds the owners while delegates run and lets them change the list: one removed
        // meanwhile is skipped, one added waits for the next press.
        auto snapshot = delegates_;
        for (auto& [delegate, owner] : snapshot)
            if (isRegistered(delegate)) delegate->keyBackClicked();
    }

  private:
    std::vector<std::pair<KeypadDelegate*, RefPtr<Ref>>> delegates_;
};

}  // namespace engine
