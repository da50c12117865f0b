/*
 * Keeps a counted reference to each registered frame, so a frame lives at least until its entry is
 * replaced, removed or cleared.
 */
#pragma once

#include <map>
#include <string>

#include "engine/assets/SpriteFrame.h"

namespace engine {

// Sprite frames registered under a name.
class SpriteFrameCache {
  public:
    void add(const std::string& name, RefPtr<SpriteFrame> frame) { frames_[name] = frame; }
    // An unknown name gives null and, unlike operator[], leaves no entry behind.
    RefPtr<SpriteFrame> get(const std::string& name) const {
        auto it = frames_.find(name);
        return it == frames_.end() ? nullptr : it->second;
    }
    void remove(const std::string& name) { frames_.erase(name); }
    void clear() { frames_.clear(); }

  private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
