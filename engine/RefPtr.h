/*
 * Keeps a Ref-derived object alive by pairing one retain with one release for each non-null
 * pointer held. Copies go through the raw-pointer constructor and count again, while moves hand
 * the count over unchanged. Assignment and reset swap with a temporary, whose destructor then lets
 * the old object go.
 */
#pragma once

#include <cstddef>
#include <utility>

#include "engine/Ref.h"

namespace engine {

// Counted reference to a Ref-derived object. The only way application code owns nodes.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    // Taking o by value serves copy and move alike; the old object is released only after p_ holds
    // the new one, so self-assignment keeps it alive.
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

  private:
    T* p_ = nullptr;
};

// Builds a new T and hands out its first counted reference.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <typename T, typename U>
RefPtr<T> refCast(const RefPtr<U>& p) {
    // Null when the object is not a T.
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
