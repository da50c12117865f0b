/*
 * Builds a scene whose movement hangs on actions that start one another: the sun's rise ends by
 * starting its endless flicker, and each cloud crossing ends by starting the next. One picture
 * takes taps, which write a log line and play the sound the constructor preloads. The follow-up
 * steps look their sprites up by tag and do nothing when one is gone.
 */
#include "scenes/SampleLayer2.h"

namespace primer {

namespace {
constexpr engine::Vec2 kCloudEnd{1129.6f, 59.575f};
}

SampleLayer2::SampleLayer2(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect("taiyang.ogg");
}

bool SampleLayer2::init() {
    if (!SceneLayer::init()) return false;
    engine::Sprite* sun =
        addSprite("dong_15_1.png", Placement::Corner, {653.875f, -114.975f}, kSun);
    runThen(sun,
            engine::EaseElasticInOut::create(engine::MoveTo::create(2, point(653.875f, 185.025f)),
                                             0.3f),
            [this] { sunAction(); });
    addSpriteObject("dong_14_1.png", {260.85f, 220.625f});
    addSpriteObject("dong_12_1.png", {-5, 314.6f});
    addSpriteObject("dong_9_1.png", {-6.95f, 194});
    addSprite("dong_11_1.png", Placement::Corner, {189.85f, 114});
    engine::Sprite* cloud =
        addSprite("dong_10_1.png", Placement::Corner, {-70.4f, 59.575f}, kCloud);
    runThen(cloud, engine::MoveTo::create(15, point(kCloudEnd.x, kCloudEnd.y)),
            [this] { cloudAction(); });
    addSprite("dong_13_1.png", Placement::Corner, {107.775f, 392.8f}, kPicture);

    enableTaps({{kPicture, [this](engine::Node&) {
                     engine().log().write("monkey Selected!!!");
                     effectId_.play(engine().audio(), "taiyang.ogg");
                 }}});
    return true;
}

void SampleLayer2::sunAction() {
    if (engine::Node* sun = getChildByTag(kSun))
        sun->runAction(engine::RepeatForever::create(
            frameAnimation({"dong_15_1.png", "dong_15_2.png", "dong_15_3.png"}, 1.0f / 3)));
}

void SampleLayer2::cloudAction() {
    engine::Node* cloud = getChildByTag(kCloud);
    if (!cloud) return;
    // Later crossings start 800 units further left than the first but also take 15 s, so the cloud
    // moves faster: 2000 units at about 133 a second, against 1200 at 80.
    cloud->setPosition(point(-870.4f, 59.575f));
    runThen(cloud, engine::MoveTo::create(15, point(kCloudEnd.x, kCloudEnd.y)),
            [this] { cloudAction(); });
}

}  // namespace primer
