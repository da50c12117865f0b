#include "engine/services/DrawList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::DrawList;
using engine::DrawQuad;

struct Frame {
    DrawQuad quad;
    // One frame: a quad inside a clip, then a fill over everything.
    void record(DrawList& list) const {
        list.clear();
        list.pushClip({0, 0, 100, 50});
        list.quad(quad);
        list.popClip();
        list.fill({0, 0, 1024, 768}, {0, 0, 0}, 128);
    }
};

// Each way that a frame can differ from the last is seen; the same calls again are equal.
TEST(DrawList, EqualOnlyForTheSameCallsWithTheSameValues) {
    auto a = engine::makeRef<engine::Texture>("a.png", 64, 64);
    auto b = engine::makeRef<engine::Texture>("b.png", 64, 64);
    DrawQuad base;
    base.texture = a.get();
    base.source = {0, 0, 64, 64};
    base.size = {64, 64};
    DrawList shown, next;
    Frame{base}.record(shown);
    Frame{base}.record(next);
    EXPECT_TRUE(next == shown);

    struct Change {
        std::function<void(DrawQuad&)> apply;
        const char* what;
    };
    const Change changes[] = {
        {[&](DrawQuad& q) { q.texture = b.get(); }, "another texture"},
        {[](DrawQuad& q) { q.source.origin.x = 1; }, "another region"},
        {[](DrawQuad& q) { q.size.height = 63; }, "another size"},
        {[](DrawQuad& q) { q.transform.tx = 0.5f; }, "moved half a pixel"},
        {[](DrawQuad& q) { q.transform.b = 0.01f; }, "turned a little"},
        {[](DrawQuad& q) { q.opacity = 254; }, "another opacity"},
        {[](DrawQuad& q) { q.color.g = 0; }, "another tint"},
        {[](DrawQuad& q) { q.flipX = true; }, "mirrored"},
        {[](DrawQuad& q) { q.flipY = true; }, "upside down"},
    };
    for (const Change& c : changes) {
        DrawQuad q = base;
        c.apply(q);
        Frame{q}.record(next);
        EXPECT_FALSE(next == shown) << c.what;
    }

    next.clear();
    next.pushClip({0, 0, 100, 50});
    next.quad(base);
    next.popClip();
    EXPECT_FALSE(next == shown) << "the fill left out";
    next.fill({0, 0, 1024, 768}, {0, 0, 0}, 127);
    EXPECT_FALSE(next == shown) << "another fill";
}

// The list keeps its textures alive, so a texture made later cannot take a shown one's
// address and pass for it; clearing lets them go.
TEST(DrawList, HoldsItsTexturesUntilCleared) {
    auto t = engine::makeRef<engine::Texture>("a.png", 8, 8);
    DrawQuad q;
    q.texture = t.get();
    DrawList list;
    list.quad(q);
    EXPECT_EQ(t->refCount(), 2u);
    list.clear();
    EXPECT_EQ(t->refCount(), 1u);
    EXPECT_TRUE(list.empty());
}

// Played into a renderer, the calls arrive as they were made.
TEST(DrawList, PlaysItsCallsInOrder) {
    struct Calls : engine::Renderer {
        std::string log;
        void beginFrame(engine::Size) override {}
        void drawQuad(const DrawQuad& q) override { log += "quad " + q.texture->name() + ";"; }
        void fillRect(const engine::Rect& r, engine::Color3B, std::uint8_t o) override {
            log += "fill " + std::to_string(int(r.size.width)) + " " + std::to_string(o) + ";";
        }
        void pushClip(const engine::Rect& r) override {
            log += "clip " + std::to_string(int(r.size.height)) + ";";
        }
        void popClip() override { log += "pop;"; }
        void endFrame() override {}
    } calls;
    auto t = engine::makeRef<engine::Texture>("a.png", 8, 8);
    DrawQuad q;
    q.texture = t.get();
    DrawList list;
    Frame{q}.record(list);
    list.playInto(calls);
    EXPECT_EQ(calls.log, "clip 50;quad a.png;pop;fill 1024 128;");
}

}  // namespace
