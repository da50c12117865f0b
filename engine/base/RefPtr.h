#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Counted reference to a Ref-derived object. The only way application code owns nodes.
// A raw pointer becomes a RefPtr only when asked for by name; a RefPtr converts by itself
// only to a RefPtr of a base class. The way down is refCast, which checks the type.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& o)
        : RefPtr(static_cast<T*>(o.get())) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& o)
    noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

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
    template <typename U>
    friend class RefPtr;

    // Gives up the pointer without releasing it; for moves between RefPtr types.
    T* detach() { return std::exchange(p_, nullptr); }

    T* p_ = nullptr;
};

// Builds a new T and hands out its first counted reference.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> made(new T(std::forward<Args>(args)...));
    made->dropMakersCount();
    return made;
}

// Checked downcast: null when `p` does not point at a T.
template <typename T, typename U>
RefPtr<T> refCast(const RefPtr<U>& p) {
    static_assert(std::is_base_of_v<U, T>, "refCast goes down a class hierarchy only");
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
