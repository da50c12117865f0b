#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

// Delegates in order of registration, each kept alive by its owner while registered; the
// list a dispatcher walks. Walk a snapshot(): a delegate removed meanwhile is then skipped
// with isRegistered(), one added joins the next walk.
template <typename Delegate>
class DelegateList {
  public:
    using Entry = std::pair<Delegate*, RefPtr<Ref>>;
    void add(Delegate* delegate, RefPtr<Ref> owner) {
        if (!isRegistered(delegate)) entries_.emplace_back(delegate, std::move(owner));
    }
    void remove(const Delegate* delegate) {
        std::erase_if(entries_, [&](const Entry& e) { return e.first == delegate; });
    }
    bool isRegistered(const Delegate* delegate) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == delegate; });
    }
    std::vector<Entry> snapshot() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
