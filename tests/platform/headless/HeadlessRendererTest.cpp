#include "platform/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "app/shell/Launcher.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Headless finds the home screen's background opaque, as the desktop does, so the frame
// it records is one that a drawing renderer need not clear; during the fade the black
// drawn over it is a fill, which changes nothing about the first quad.
TEST(HeadlessRenderer, HomeBackgroundCoversEverySurface) {
    for (auto [w, h] : {std::pair{1024, 768}, {800, 480}, {1280, 800}}) {
        headless::HeadlessOptions o;
        o.assetDir = PRIMER_TEST_ASSETS;
        headless::HeadlessPlatform p(o);
        primer::Launcher launcher(p.engine());
        launcher.rendererInit(w, h);
        p.frames(1);
        EXPECT_TRUE(p.renderer().frameCovered()) << w << "x" << h;
        EXPECT_TRUE(p.renderer().quads().front().texture->isOpaque()) << w << "x" << h;
    }
}

TEST(HeadlessRenderer, AFrameStartingWithAPictureWithAlphaIsNotCovered) {
    headless::HeadlessRenderer r;
    const engine::Texture sprite("sprite.png", 64, 64), background("bg.png", 64, 64, true);
    engine::DrawQuad q;
    q.size = {64, 64};
    for (auto [first, covered] : {std::pair{&sprite, false}, {&background, true}}) {
        r.beginFrame({64, 64});
        q.texture = first;
        r.drawQuad(q);
        q.texture = &background;  // a later opaque quad changes nothing: the first shows
        r.drawQuad(q);
        r.endFrame();
        EXPECT_EQ(r.frameCovered(), covered) << first->name();
    }
}

}  // namespace
