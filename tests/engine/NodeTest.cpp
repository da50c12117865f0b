#include <gtest/gtest.h>

#include "engine/Node.h"

using namespace engine;

TEST(Node, ChildrenDrawInZOrderThenOrderOfAdding) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    const auto& list = parent->children();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->tag(), 2);
    EXPECT_EQ(list[1]->tag(), 1);
    EXPECT_EQ(list[2]->tag(), 3);
}
