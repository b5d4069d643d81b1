/*
 * Checks where a text box puts its text image, what an outline does to that image, and how the box
 * behaves with a font file that does not exist. Placement goes through textCorners, which takes
 * the text size, the matrix to the screen and an optional rim, and answers in model space. The
 * alignment cases then apply the same matrix to the corners, to judge the result as a viewer sees
 * it.
 */
#include "engine/scene/TextBox.h"

#include <gtest/gtest.h>

#include "RecordingTarget.h"
#include "engine/scene/Font.h"

namespace {
using engine::TextBox;
using engine::Vec2;
}  // namespace

TEST(TextBoxTest, AlignmentPlacesTheTextUprightOnScreen) {
    struct Case {
        const char* frame;
        engine::Affine toScreen;
        TextBox::HAlign h;
        TextBox::VAlign v;
        Vec2 upperLeft;  // where the text image's top-left corner lands, in model space
    };
    const engine::Affine up{};
    const engine::Affine down{1, 0, 0, -1, 0, 0};    // a skeleton's bone node: y grows down the screen
    const engine::Affine mirror{-1, 0, 0, 1, 0, 0};  // x mirrored: text must still read left to right
    // Rectangle 0..100 by 0..40, text 30 x 10.
    const Case cases[] = {
        {"up", up, TextBox::HAlign::LEFT, TextBox::VAlign::TOP, {0, 40}},
        {"up", up, TextBox::HAlign::RIGHT, TextBox::VAlign::BOTTOM, {70, 10}},
        {"up", up, TextBox::HAlign::CENTER, TextBox::VAlign::CENTER, {35, 25}},
        {"down", down, TextBox::HAlign::LEFT, TextBox::VAlign::TOP, {0, 0}},
        {"down", down, TextBox::HAlign::RIGHT, TextBox::VAlign::BOTTOM, {70, 30}},
        {"down", down, TextBox::HAlign::CENTER, TextBox::VAlign::CENTER, {35, 15}},
        {"mirror", mirror, TextBox::HAlign::LEFT, TextBox::VAlign::TOP, {100, 40}},
    };
    // Alignment is meant on screen, so the matrix decides which model edge counts as top or left.
    // With y growing down, TOP picks y = 0 and gives {0, 0}; with x mirrored, LEFT picks x = 100
    // and gives {100, 40}.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        TextBox box;
        box.setRect(0, 0, 100, 40);
        box.setAlignment(c.h, c.v);
        auto corners = box.textCorners({30, 10}, c.toScreen);
        EXPECT_EQ(corners[0], c.upperLeft);
        // Corners 0, 1 and 3 are upper left, upper right and lower left. The differences keep
        // their sign, so a flipped image fails even if its size is right.
        Vec2 ul = c.toScreen.apply(corners[0]), ur = c.toScreen.apply(corners[1]), ll = c.toScreen.apply(corners[3]);
        EXPECT_NEAR(ur.x - ul.x, 30, 1e-9) << "reads left to right";
        EXPECT_NEAR(ul.y - ll.y, 10, 1e-9) << "top above bottom";
    }
}

TEST(TextBoxTest, AnOutlineGrowsTheImageRoundGlyphsThatStayInPlace) {
    // Rectangle 0..100 by 0..40, text 30 x 10 with a rim of 2 across and 3 up and down.
    TextBox box;
    box.setRect(0, 0, 100, 40);
    box.setAlignment(TextBox::HAlign::RIGHT, TextBox::VAlign::BOTTOM);
    auto corners = box.textCorners({30, 10}, engine::Affine{}, {2, 3});
    // The glyphs fill x 70..100 and y 0..10; the rim widens that to 68..102 and -3..13.
    EXPECT_EQ(corners[0], (Vec2{68, 13}));
    EXPECT_EQ(corners[2], (Vec2{102, -3})) << "the rim may pass the rectangle; the glyphs keep its edge";
}

TEST(TextBoxTest, WithoutRendererItKeepsStateAndDrawsNothing) {
    auto font = std::make_shared<engine::Font>("no/such/font.otf");
    auto box = std::make_shared<TextBox>();
    box->setFont(font);
    box->setString("DISTANCE");
    box->setTextSize(24);
    box->setRect(-50, -10, 50, 10);
    box->setLoc(200, 100);
    RecordingTarget target;
    box->draw(target);
    EXPECT_TRUE(target.draws.empty());
    EXPECT_EQ(box->string(), "DISTANCE");
    // World x runs from 200 - 50 to 200 + 50, so 240 is inside and 260 outside.
    EXPECT_TRUE(box->hit({240, 105}));
    EXPECT_FALSE(box->hit({260, 105}));
    engine::Rect b = box->worldBounds();
    EXPECT_EQ(b.xMin, 150);
    EXPECT_EQ(b.yMax, 110);
    // Without the font library, measuring still gives a usable estimate.
    Vec2 size = font->measure("DISTANCE", 20);
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size.y, 20);
}
