/*
 * Checks the helpers that the scene layers share, through ProbeLayer, which makes the protected
 * ones callable. The placement tests compare sprites with hand-computed positions under uneven
 * scale factors. TapLoop sends touches through the director, or points straight to tapAt, and
 * reads the tags collected in hits. The last tests cover the tap sound, by its trace lines, and
 * the random helper, by a second engine with the same seed.
 */
#include "scenes/SceneLayer.h"

#include <gtest/gtest.h>

#include "scenes/TapSound.h"
#include "tests/scenes/SceneFixture.h"

using engine::Rect;
using engine::Vec2;
using primer::SceneLayer;
using scenetest::expectNear;
using scenetest::SceneFixture;

namespace {

// Opens the helpers to the tests.
class ProbeLayer : public SceneLayer {
  public:
    using SceneLayer::addSprite;
    using SceneLayer::addSpriteObject;
    using SceneLayer::centreSpot;
    using SceneLayer::enableTaps;
    using SceneLayer::randomBelow;
    using SceneLayer::SceneLayer;
    static engine::RefPtr<ProbeLayer> create(engine::Engine& e) {
        return createInitialised<ProbeLayer>(e);
    }
};

TEST(SceneLayer, BackgroundIsTheFirstChildCentredAtDesignScale) {
    SceneFixture f({.width = 1.25f, .height = 0.75f});
    auto* layer = f.show(ProbeLayer::create(f.engine()));
    ASSERT_EQ(layer->children().size(), 1u);
    auto* bg = static_cast<engine::Sprite*>(layer->children()[0].get());
    EXPECT_EQ(bg->describe(), "dong_37-1.png");
    // Half the 1024 by 768 design screen, scaled: 512 * 1.25 = 640 and 384 * 0.75 = 288.
    expectNear(bg->position(), {640, 288});
    EXPECT_EQ(bg->boundingBox(), Rect(0, 0, 1280, 576));
}

// Every placement puts the unrotated top-left corner on the design point; they differ in
// the anchor, the point that the sprite turns about.
TEST(SceneLayer, PlacementsLandTheTopLeftCornerOnTheDesignPoint) {
    struct Case {
        SceneLayer::Placement placement;
        Vec2 anchor;
    };
    const Case cases[] = {{SceneLayer::Placement::Corner, {0, 1}},
                          {SceneLayer::Placement::Centre, {0.5f, 0.5f}},
                          {SceneLayer::Placement::TopCentre, {0.5f, 1}},
                          {SceneLayer::Placement::BottomCentre, {0.5f, 0}}};
    SceneFixture f({.width = 1.25f, .height = 0.75f});
    auto layer = ProbeLayer::create(f.engine());
    const engine::Size size = scenetest::imageSize("dong_42_1.png");
    for (const Case& c : cases) {
        engine::Sprite* s = layer->addSprite("dong_42_1.png", c.placement, {96.95f, 139.525f});
        EXPECT_EQ(s->anchorPoint(), c.anchor);
        // The bounding box is compared rather than the position, because the position moves with
        // the anchor while the top-left corner must not.
        Rect box = s->boundingBox();
        EXPECT_NEAR(box.minX(), 96.95f * 1.25f, 1e-3f);
        EXPECT_NEAR(box.maxY(), 139.525f * 0.75f, 1e-3f);
        EXPECT_NEAR(box.size.width, size.width * 1.25f, 1e-3f);
        EXPECT_NEAR(box.size.height, size.height * 0.75f, 1e-3f);
    }
    // The centre formula, against the image size.
    engine::Sprite* centred =
        layer->addSprite("dong_42_1.png", SceneLayer::Placement::Centre, {96.95f, 139.525f});
    // With an image of 167 by 35 this is (96.95 + 83.5) * 1.25 = 225.5625 and (139.525 - 17.5) *
    // 0.75 = 91.51875. The half sizes are added before scaling.
    expectNear(centred->position(),
               {(96.95f + size.width / 2) * 1.25f, (139.525f - size.height / 2) * 0.75f});
    // The sprite is already scaled here, so centreSpot must work from its unscaled size or the
    // factors would count twice.
    expectNear(layer->centreSpot(*centred, {96.95f, 139.525f}), centred->position());
}

TEST(SceneLayer, AddSpriteObjectIsAnUntaggedCornerPlacementAtZZero) {
    SceneFixture f({.width = 2, .height = 0.5f});
    auto layer = ProbeLayer::create(f.engine());
    layer->addSpriteObject("dong_4_1.png", {3.95f, 188.35f});
    engine::Node* s = layer->children().back().get();
    EXPECT_EQ(s->tag(), engine::Node::kInvalidTag);
    EXPECT_EQ(s->zOrder(), 0);
    EXPECT_EQ(s->anchorPoint(), Vec2(0, 1));
    expectNear(s->position(), {7.9f, 94.175f});
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->scaleY(), 0.5f);
}

struct TapLoop : ::testing::Test {
    SceneFixture f;
    ProbeLayer* layer = nullptr;
    std::vector<int> hits;
    void SetUp() override {
        auto l = ProbeLayer::create(f.engine());
        // Two overlapping targets, an untagged sprite on top, a tag with no child.
        l->addSprite("dong_42_1.png", SceneLayer::Placement::Corner, {100, 300}, 1);
        l->addSprite("dong_42_1.png", SceneLayer::Placement::Corner, {120, 280}, 2);
        l->addSprite("dong_42_1.png", SceneLayer::Placement::Corner, {100, 300});
        auto record = [this](int tag) {
            return [this, tag](engine::Node& hit) {
                EXPECT_EQ(hit.tag(), tag);
                hits.push_back(tag);
            };
        };
        // Tag 9 has no child and stands first, so every tap also shows that a missing target is
        // passed over without ending the search.
        l->enableTaps({{9, record(9)}, {2, record(2)}, {1, record(1)}});
        layer = static_cast<ProbeLayer*>(f.show(l));
    }
};

TEST_F(TapLoop, FirstTargetInTableOrderWinsWhereBoxesOverlap) {
    // At scale 1, tag 1 covers x 100 to 267 and y 265 to 300, tag 2 x 120 to 287 and y 245 to 280.
    // The untagged sprite covers the same area as tag 1 and must not block either tap.
    f.tap({125, 270});  // inside both
    f.tap({105, 295});  // inside 1 only
    EXPECT_EQ(hits, (std::vector<int>{2, 1}));
}

TEST_F(TapLoop, EdgesCountAndOutsideDoesNothing) {
    // The corner (100, 300) lies above tag 2's box, so only tag 1 can answer; a hundredth of a
    // unit further left must already miss.
    Rect box = layer->getChildByTag(1)->boundingBox();
    EXPECT_TRUE(layer->tapAt({box.minX(), box.maxY()}));
    EXPECT_FALSE(layer->tapAt({box.minX() - 0.01f, box.maxY()}));
    f.tap({900, 700});
    EXPECT_EQ(hits, (std::vector<int>{1}));
}

TEST_F(TapLoop, RotatedTargetIsHitInItsAxisAlignedBoxCorners) {
    engine::Node* target = layer->getChildByTag(2);
    // Turned clockwise about (120, 280), the box reaches to about x 264.6. The point tapped, near
    // (264.1, 279.5), is also inside tag 1's box, so testing against the sprite's true outline
    // would record 1 instead of 2.
    target->setRotation(30);
    Rect box = target->boundingBox();
    // A corner of the box around the rotated sprite lies outside the sprite itself.
    layer->tapAt({box.maxX() - 0.5f, box.maxY() - 0.5f});
    EXPECT_EQ(hits, (std::vector<int>{2}));
}

TEST(TapSound, CutsOffThePreviousTapSoundAndSetsFullVolume) {
    SceneFixture f;
    primer::TapSound sound;
    engine::Audio& audio = f.engine().audio();  // traced, as the scenes play
    // Set before the trace is cleared, so the "volume 1" lines expected below can come only from
    // play().
    audio.setEffectsVolume(0.3f);
    f.clearTrace();
    sound.play(audio, "pipa.ogg");
    EXPECT_EQ(sound.effectId(), 1u);
    sound.play(audio, "hai.ogg");
    EXPECT_EQ(f.traceOf("effect"),
              (std::vector<std::string>{"stop id=0", "play pipa.ogg id=1", "volume 1", "stop id=1",
                                        "play hai.ogg id=2", "volume 1"}));
    EXPECT_EQ(f.audio().activeEffects().size(), 1u);
}

TEST(SceneLayer, RandomBelowIsTheSourcesNextValueModuloN) {
    // Equal seeds make b's source a reference for a's. Each draw on one side needs its match on
    // the other, or all later comparisons are off by one value.
    SceneFixture a({.seed = 11}), b({.seed = 11});
    auto layer = ProbeLayer::create(a.engine());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layer->randomBelow(400), float(b.engine().random().next() % 400));
    // An empty range gives 0 and uses up its value like any other.
    EXPECT_EQ(layer->randomBelow(0), 0.0f);
    b.engine().random().next();
    // 2^31 is one more than the largest 32-bit int, so the remainder has to be taken unsigned.
    EXPECT_EQ(layer->randomBelow(1u << 31), float(b.engine().random().next() % (1u << 31)));
}

}  // namespace
