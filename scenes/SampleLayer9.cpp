/*
 * Lays out a still picture in init and gives some of its figures an endless frame loop. The
 * two-image and four-image methods both hand their files to addLoopingFigure, which splits one
 * shared cycle time among them. No callback loop runs here, so after init the layer's own code is
 * entered through taps. Both tap sounds go through the same TapSound, so either one cuts off the
 * other.
 */
#include "scenes/SampleLayer9.h"

#include "engine/actions/Actions.h"

namespace primer {

using engine::Vec2;

namespace {
constexpr const char* kWaterfallSound = "pubu.ogg";
constexpr const char* kYuSound = "yu.ogg";
}  // namespace

engine::RefPtr<SampleLayer9> SampleLayer9::create(engine::Engine& engine) {
    return createInitialised<SampleLayer9>(engine);
}

SampleLayer9::SampleLayer9(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect(kWaterfallSound);
    engine.audio().preloadEffect(kYuSound);
}

bool SampleLayer9::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_76_1.png", {225.875f, 170.75f});
    addSpriteObject("dong_75_1.png", {234.3f, 101.3f});
    spTwoFrameAction("dong_73_1.png", "dong_73_2.png", {-23.15f, 407.7f}, kWaterfall);
    // kQuietFigure has no row in the tap table below, so a tap on this figure alone starts no
    // sound.
    spTwoFrameAction("dong_74_1.png", "dong_74_2.png", {15.975f, 100.675f}, kQuietFigure);

    // Scene 7's figure, drawn mirrored left to right in the same box.
    auto mirrored = makeSprite("dong_51_1.png", Placement::Corner, {724.025f, 123.15f});
    // addSpriteObject returns nothing to flip, which is why this sprite is made and added in two
    // steps.
    mirrored->setFlipX(true);
    addChild(mirrored, 0);

    addSpriteObject("dong_10_1.png", {407, 51.075f});
    addSpriteObject("dong_70_1.png", {858.325f, 316.75f});
    addSprite("dong_71_1.png", Placement::BottomCentre, {800.825f, 405.4f}, kRocker)
        ->runAction(swing(3, 1));
    spTwoFrameAction("dong_72_1.png", "dong_72_2.png", {780, 595.55f}, kYuFigure);
    daYanFrameAction("dong_77_1.png", "dong_77_2.png", "dong_77_3.png", "dong_77_4.png",
                     {363.175f, 183.725f});
    daYanFrameAction("dong_78_1.png", "dong_78_2.png", "dong_78_3.png", "dong_78_4.png",
                     {414.65f, 169.125f});
    daYanFrameAction("dong_79_1.png", "dong_79_2.png", "dong_79_3.png", "dong_79_4.png",
                     {442.275f, 187.375f});

    // Both rows name tags given to figures above; a row is matched by tag when the tap comes, not
    // when the table is set.
    enableTaps({
        {kWaterfall, [this](engine::Node&) { effectId_.play(engine().audio(), kWaterfallSound); }},
        {kYuFigure, [this](engine::Node&) { effectId_.play(engine().audio(), kYuSound); }},
    });
    return true;
}

void SampleLayer9::spTwoFrameAction(const std::string& first, const std::string& second, Vec2 point,
                                    int tag) {
    addLoopingFigure({first, second}, point, tag);
}

void SampleLayer9::daYanFrameAction(const std::string& first, const std::string& second,
                                    const std::string& third, const std::string& fourth,
                                    Vec2 point) {
    // These figures share kInvalidTag, so they have no tag of their own for a tap row to name.
    addLoopingFigure({first, second, third, fourth}, point, kInvalidTag);
}

engine::Sprite* SampleLayer9::addLoopingFigure(const std::vector<std::string>& files, Vec2 point,
                                               int tag) {
    // The list must hold at least one file: front() needs it here and the division below needs a
    // size above zero. The callers pass two or four.
    engine::Sprite* figure = addSprite(files.front(), Placement::Corner, point, tag);
    // Two files get 0.5 / 2 = 0.25 s a frame and four get 0.5 / 4 = 0.125 s. The first file is
    // also the sprite's still image, so the loop starts on the picture already showing.
    figure->runAction(
        engine::RepeatForever::create(frameAnimation(files, kCycleSeconds / files.size())));
    return figure;
}

}  // namespace primer
