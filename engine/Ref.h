#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

// Intrusive reference count. Objects start with a count of zero; the first RefPtr that
// takes them owns them. Copying a Ref does not copy its count.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    void release() const {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    std::uint32_t refCount() const { return refCount_; }

  private:
    mutable std::uint32_t refCount_ = 0;
};

}  // namespace engine
