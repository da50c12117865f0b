/*
 * Checks WindowFit::place against a table of screens: one loop passes a usable area and frame
 * borders and compares the returned position and size exactly.
 */
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "platform/desktop/WindowFit.h"

namespace {

using desktop::WindowFit;

TEST(WindowFit, TheLargest43WindowUpTo1024x768WhoseFrameFitsTheUsableArea) {
    struct Case {
        const char* what;
        WindowFit::Rect usable;
        WindowFit::Borders borders;
        WindowFit::Rect window;
    };
    // Borders run top, left, bottom, right, and the window is centred together with its frame. In
    // the second row 1920 - 1024 - 4 leaves 892, and half of that plus the left border 2 gives x
    // 448. The last row keeps 320x240 although it overflows the area.
    const Case cases[] = {
        // 768 high less a 32 panel and a 30+4 frame: 702 left, so 936x702.
        {"laptop with a panel", {0, 32, 1366, 736}, {30, 2, 4, 2}, {215, 62, 936, 702}},
        {"large screen: the largest size",
         {0, 0, 1920, 1080},
         {30, 2, 4, 2},
         {448, 169, 1024, 768}},
        {"no window manager: no frame", {0, 0, 1024, 768}, {}, {0, 0, 1024, 768}},
        {"narrow portrait screen", {0, 0, 600, 1024}, {20, 0, 0, 0}, {0, 297, 600, 450}},
        {"second screen to the right", {1920, 0, 1280, 800}, {24, 0, 0, 0}, {2048, 28, 1024, 768}},
        {"too small for the smallest window", {0, 0, 200, 100}, {20, 1, 1, 1}, {1, 20, 320, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFit::Rect r = WindowFit::place(c.usable, c.borders);
        EXPECT_EQ(r.x, c.window.x);
        EXPECT_EQ(r.y, c.window.y);
        EXPECT_EQ(r.w, c.window.w);
        EXPECT_EQ(r.h, c.window.h);
    }
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
