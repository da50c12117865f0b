#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

template <typename T>
class RefPtr;
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args);

// Intrusive reference count. An object starts with one count held by its maker, so a
// RefPtr made from `this` inside a constructor, taken and dropped, cannot delete the
// half-built object; makeRef hands that count to the first RefPtr once the constructor
// has returned. Objects are made with makeRef only: one made with a bare `new` keeps the
// maker's count and is never deleted. Copying a Ref does not copy its count.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    void release() const {
        assert(refCount_ > 0 && "release of an object with no counted references");
        if (--refCount_ == 0) delete this;
    }
    std::uint32_t refCount() const { return refCount_; }

  private:
    template <typename T, typename... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    // The maker's count, dropped once a RefPtr holds the finished object.
    void dropMakersCount() const {
        assert(refCount_ > 1 && "maker's count dropped with no other owner");
        --refCount_;
    }

    mutable std::uint32_t refCount_ = 1;
};

}  // namespace engine
