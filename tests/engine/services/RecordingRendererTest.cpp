#include "engine/services/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DrawList;
using engine::Size;

// A backend that notes what it was asked to draw.
class NotingRenderer : public engine::RecordingRenderer {
  public:
    struct Drawn {
        std::size_t calls;
        bool whole;
        std::size_t shownCalls;  // of the frame it is drawn over
    };
    std::vector<Drawn> drawn;
    std::uint8_t overlay = 0;    // 0: none; else a fill of that opacity over every frame
    bool showsNothing = false;   // drawFrame finds that what differs shows nowhere
    std::size_t leaveOutOf = 0;  // frames of so many calls are left out (0: none)

  private:
    void finishFrame(Size surface) override {
        if (overlay) fillRect({0, 0, surface.width, surface.height}, {0, 0, 0}, overlay);
    }
    bool mustDrawWhole(Size surface, Size shownSurface) const override {
        return !(surface == shownSurface);
    }
    bool leaveOut(const DrawList& frame, const DrawList&, Size) override {
        return leaveOutOf && frame.size() == leaveOutOf;
    }
    [[nodiscard]] bool drawFrame(const DrawList& frame, const DrawList& shown, Size,
                                 bool whole) override {
        drawn.push_back({frame.size(), whole, shown.size()});
        return !showsNothing;
    }
};

// One frame of `fills` fills, each of the same opacity.
void frame(NotingRenderer& r, Size surface, int fills, std::uint8_t opacity = 255) {
    r.beginFrame(surface);
    for (int i = 0; i < fills; ++i) r.fillRect({0, 0, 10, 10}, {255, 0, 0}, opacity);
    r.endFrame();
}

// Frame after frame: what is drawn, and whether whole, as the calls, the surface and the
// backend's state change.
TEST(RecordingRenderer, DrawsAFrameOnlyWhenItsPictureMayDiffer) {
    const Size small{100, 100}, large{200, 100};
    struct Step {
        const char* what;
        void (*before)(NotingRenderer&);
        Size surface;
        int fills;
        std::uint8_t opacity;
        bool shown;
        bool whole;  // when shown
        std::size_t calls;
    };
    const Step steps[] = {
        {"the first frame", nullptr, small, 1, 255, true, true, 1},
        {"the same again", nullptr, small, 1, 255, false, false, 0},
        {"one call more", nullptr, small, 2, 255, true, false, 2},
        {"another value", nullptr, small, 2, 128, true, false, 2},
        {"invalidated", [](NotingRenderer& r) { r.invalidate(); }, small, 2, 128, true, true, 2},
        {"the same after that", nullptr, small, 2, 128, false, false, 0},
        {"another surface", nullptr, large, 2, 128, true, true, 2},
        {"an overlay", [](NotingRenderer& r) { r.overlay = 9; }, large, 2, 128, true, false, 3},
        {"the overlay again", nullptr, large, 2, 128, false, false, 0},
        {"changed, shows nowhere", [](NotingRenderer& r) { r.showsNothing = true; }, large, 1, 128,
         false, false, 2},
        {"that frame again", [](NotingRenderer& r) { r.showsNothing = false; }, large, 1, 128,
         false, false, 0},
    };
    NotingRenderer r;
    for (const Step& s : steps) {
        if (s.before) s.before(r);
        const std::size_t before = r.drawn.size();
        frame(r, s.surface, s.fills, s.opacity);
        EXPECT_EQ(r.lastFrameShown(), s.shown) << s.what;
        if (s.calls == 0) {
            EXPECT_EQ(r.drawn.size(), before) << s.what << ": drawn";
            continue;
        }
        ASSERT_EQ(r.drawn.size(), before + 1) << s.what << ": not drawn";
        EXPECT_EQ(r.drawn.back().whole, s.whole) << s.what;
        EXPECT_EQ(r.drawn.back().calls, s.calls) << s.what;
    }
}

// Discarded frames keep nothing: the first frame after them is compared with the last one
// shown, not with what was discarded, and its calls are its own.
TEST(RecordingRenderer, DiscardedFramesLeaveTheShownOneAsItWas) {
    const Size surface{100, 100};
    NotingRenderer r;
    frame(r, surface, 1);
    r.setDiscarding(true);
    frame(r, surface, 3);
    frame(r, surface, 2);
    EXPECT_EQ(r.drawn.size(), 1u) << "a discarded frame was drawn";
    r.setDiscarding(false);
    frame(r, surface, 1);
    EXPECT_FALSE(r.lastFrameShown()) << "the shown frame again was drawn";
    frame(r, surface, 2);
    ASSERT_EQ(r.drawn.size(), 2u);
    EXPECT_EQ(r.drawn.back().calls, 2u) << "a discarded call was kept";
}

// A frame the backend leaves out is not kept: the frame shown stays what the next one is
// compared with and drawn over, and a frame drawn whole is never left out.
TEST(RecordingRenderer, AFrameLeftOutLeavesTheShownOneAsItWas) {
    const Size surface{100, 100};
    NotingRenderer r;
    r.leaveOutOf = 2;
    frame(r, surface, 2);
    ASSERT_EQ(r.drawn.size(), 1u) << "the first frame is drawn whole";
    frame(r, surface, 1);
    frame(r, surface, 2);
    EXPECT_FALSE(r.lastFrameShown());
    frame(r, surface, 1);
    EXPECT_FALSE(r.lastFrameShown()) << "the frame shown again was drawn";
    r.leaveOutOf = 0;
    frame(r, surface, 2);
    ASSERT_EQ(r.drawn.size(), 3u);
    EXPECT_EQ(r.drawn.back().shownCalls, 1u) << "drawn over the frame left out";
}

}  // namespace
