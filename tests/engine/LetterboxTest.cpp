/*
 * Checks that a screen of fixed size is fitted into a window at the largest scale that shows all
 * of it, centred between bars, and that points map both ways.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using engine::Letterbox;
using engine::Vec2;

TEST(LetterboxTest, FitsCentresAndMapsBack) {
    struct Case {
        Vec2 window;
        double scale;
        Vec2 offset;
    };
    const Vec2 screen{1024, 768};
    // 1600 / 1024 is 1.5625 and 900 / 768 is 1.171875. The smaller wins: 1024 units become 1200
    // pixels, leaving 400, or 200 a side.
    const Case cases[] = {
        {{1600, 900}, 900.0 / 768, {200, 0}},  // bars left and right
        {{1024, 1400}, 1, {0, 316}},           // bars above and below
        {{2048, 1536}, 2, {0, 0}},             // the same shape: no bars
        {{1025, 768}, 1, {0, 0}},              // half a pixel of bar on each side rounds down
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::fit(screen, c.window);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.window.x;
        EXPECT_EQ(box.offset, c.offset) << c.window.x;
        Vec2 point{300, 500};
        auto back = box.toScreen(box.toWindow(point));
        ASSERT_TRUE(back) << c.window.x;
        EXPECT_NEAR(back->x, 300, 1e-9);
        EXPECT_NEAR(back->y, 500, 1e-9);
    }
}

TEST(LetterboxTest, BarsHaveNoScreenPointAndDragsStayOnTheEdge) {
    Letterbox box = Letterbox::fit({1024, 768}, {1600, 900});
    EXPECT_FALSE(box.toScreen({199.5, 450}));
    EXPECT_TRUE(box.toScreen({200, 450}));
    EXPECT_TRUE(box.toScreen({1399.5, 899.5}));
    EXPECT_FALSE(box.toScreen({1400, 450}));
    EXPECT_FALSE(box.toScreen({800, 900}));
    EXPECT_EQ(box.clampToScreen({50, 450}), (Vec2{0, 384}));
    // Clamping stops at the edge itself: x = 1024 comes out here, though toScreen counts the right
    // and bottom edges as outside.
    EXPECT_EQ(box.clampToScreen({1500, -20}), (Vec2{1024, 0}));
}
