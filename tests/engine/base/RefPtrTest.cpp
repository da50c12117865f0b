#include <gtest/gtest.h>

#include <type_traits>

#include "engine/base/RefPtr.h"
#include "engine/core/Sprite.h"

using namespace engine;

namespace {

// A raw pointer never turns into an owner by accident, and a base pointer never turns into
// a derived one without the checked cast.
static_assert(!std::is_convertible_v<Node*, RefPtr<Node>>);
static_assert(std::is_constructible_v<RefPtr<Node>, Node*>);
static_assert(std::is_convertible_v<RefPtr<Sprite>, RefPtr<Node>>);
static_assert(std::is_convertible_v<RefPtr<Sprite>&&, RefPtr<Node>>);
static_assert(!std::is_constructible_v<RefPtr<Sprite>, RefPtr<Node>>);
static_assert(!std::is_constructible_v<RefPtr<Sprite>, Node*>);
static_assert(!std::is_assignable_v<RefPtr<Sprite>&, RefPtr<Node>>);

struct Counted : Ref {
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }
    int* destroyed_;
};

// Takes and drops a counted reference to itself while it is being built, as a constructor
// that registers the object somewhere and is refused would.
struct SelfHolding : Counted {
    explicit SelfHolding(int* destroyed) : Counted(destroyed) { RefPtr<SelfHolding> self(this); }
};

TEST(RefPtr, ObjectOutlivesACountedReferenceToItselfTakenInItsConstructor) {
    int destroyed = 0;
    auto p = makeRef<SelfHolding>(&destroyed);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(p->refCount(), 1u);
    p.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, UpcastsShareTheCountAndTheLastOwnerDeletes) {
    int destroyed = 0;
    RefPtr<Counted> first = makeRef<SelfHolding>(&destroyed);
    RefPtr<Ref> second = first;
    EXPECT_EQ(first->refCount(), 2u);
    RefPtr<Ref> moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(moved->refCount(), 2u);
    second.reset();
    EXPECT_EQ(destroyed, 0);
    moved.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, CheckedDowncastGivesNullForTheWrongType) {
    RefPtr<Node> sprite = Sprite::create();
    RefPtr<Node> node = Node::create();
    EXPECT_EQ(refCast<Sprite>(sprite).get(), sprite.get());
    EXPECT_FALSE(refCast<Sprite>(node));
    EXPECT_EQ(node->refCount(), 1u);
}

}  // namespace
