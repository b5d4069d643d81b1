#include "services/AtlasDeck.h"

#include <gtest/gtest.h>

#include "tests/engine/RecordingTarget.h"

namespace {

using engine::Vec2;

// A frame of the page from (0.25, 0.5) to (0.75, 1): distinct values for each corner.
std::shared_ptr<const AtlasFrame> frame(bool rotated, bool trimmed = false) {
    auto f = std::make_shared<AtlasFrame>();
    f->uv = {0.25, 0.5, 0.75, 1};
    f->image = "page.png";
    f->rotated = rotated;
    f->trimmed = trimmed;
    // Kept: 70 by 20 pixels at (20, 5) of a 100 by 50 image, so each axis has its own values.
    if (trimmed) f->offset = {0.2, 0.5, 0.7, 0.4};
    return f;
}

void expectCorners(const AtlasDeck& deck, std::array<Vec2, 4> expected) {
    const auto& uv = deck.uvQuad();
    const char* names[] = {"upper-left", "upper-right", "lower-right", "lower-left"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_DOUBLE_EQ(uv[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(uv[i].y, expected[i].y);
    }
}

TEST(AtlasDeck, WholeFrameShowsUprightFromTheStart) {
    // Unrotated: the frame's top-left texel at the upper-left corner.
    expectCorners(AtlasDeck(frame(false)), {Vec2{0.25, 0.5}, {0.75, 0.5}, {0.75, 1}, {0.25, 1}});
    // Rotated a quarter turn clockwise on the page, the image's top-left lies at the frame's
    // top-right: turning it back puts that texel at the upper-left corner.
    expectCorners(AtlasDeck(frame(true)), {Vec2{0.75, 0.5}, {0.75, 1}, {0.25, 1}, {0.25, 0.5}});
}

TEST(AtlasDeck, RequestedRectangleIsMappedIntoTheFrameAndReportedAsAsked) {
    // The rotated frame holds the image turned a quarter turn clockwise: the image's x runs
    // down the page from v 0.5 to 1, its y (downwards) leftwards from u 0.75 to 0.25.
    const struct {
        const char* name;
        bool rotated;
        std::array<double, 4> asked;
        std::array<Vec2, 4> corners;
    } cases[] = {
        {"right half", false, {0.5, 1, 1, 0}, {Vec2{0.5, 0.5}, {0.75, 0.5}, {0.75, 1}, {0.5, 1}}},
        {"right half, rotated", true, {0.5, 1, 1, 0}, {Vec2{0.75, 0.75}, {0.75, 1}, {0.25, 1}, {0.25, 0.75}}},
        // x from 0.1 to 0.6, y (downwards) from 0.3 to 0.8 of the image.
        {"inner part", false, {0.1, 0.8, 0.6, 0.3}, {Vec2{0.3, 0.65}, {0.55, 0.65}, {0.55, 0.9}, {0.3, 0.9}}},
        {"inner part, rotated", true, {0.1, 0.8, 0.6, 0.3}, {Vec2{0.6, 0.55}, {0.6, 0.8}, {0.35, 0.8}, {0.35, 0.55}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasDeck deck(frame(c.rotated));
        deck.setUVRect(c.asked[0], c.asked[1], c.asked[2], c.asked[3]);
        expectCorners(deck, c.corners);
        EXPECT_EQ(deck.uvRect(), c.asked);
    }
}

TEST(AtlasDeck, WithoutFrameTheRequestIsThePlainTextureRectangle) {
    AtlasDeck deck;
    engine::QuadDeck plain;
    deck.setUVRect(0.2, 0.9, 0.6, 0.1);
    plain.setUVRect(0.2, 0.9, 0.6, 0.1);
    EXPECT_EQ(deck.uvQuad(), plain.uvQuad());
    EXPECT_EQ(deck.uvRect(), (std::array<double, 4>{0.2, 0.9, 0.6, 0.1}));
}

TEST(AtlasDeck, TrimmedFrameIsPlacedWhereItsKeptPartLay) {
    const struct {
        const char* name;
        bool trimmed;
        std::array<double, 4> asked;
        engine::Rect placed;
    } cases[] = {
        {"trimmed", true, {0, 0, 200, 100}, {40, 50, 180, 90}},
        // Laid upside down as skeletons lay their images: y runs from 50 down to 0.
        {"trimmed, upside down", true, {0, 50, 100, 0}, {20, 25, 90, 5}},
        {"whole", false, {0, 50, 100, 0}, {0, 50, 100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasDeck deck(frame(false, c.trimmed));
        deck.setRect(c.asked[0], c.asked[1], c.asked[2], c.asked[3]);
        engine::Rect r = deck.rect();
        EXPECT_DOUBLE_EQ(r.xMin, c.placed.xMin);
        EXPECT_DOUBLE_EQ(r.yMin, c.placed.yMin);
        EXPECT_DOUBLE_EQ(r.xMax, c.placed.xMax);
        EXPECT_DOUBLE_EQ(r.yMax, c.placed.yMax);
    }
}

}  // namespace

TEST(AtlasDeck, DrawsHandTheFramesOpaqueRectangleToTheTarget) {
    AtlasFrame f = *frame(false);
    f.opaque = AtlasFrame::UV{0.26, 0.6, 0.74, 0.9};
    AtlasDeck opaque(std::make_shared<const AtlasFrame>(f));
    AtlasDeck plain(frame(false));
    RecordingTarget target;
    opaque.draw(target, {});
    plain.draw(target, {});
    ASSERT_EQ(target.draws.size(), 2u);
    ASSERT_TRUE(target.draws[0].opaque.has_value());
    const engine::Rect& r = *target.draws[0].opaque;
    EXPECT_DOUBLE_EQ(r.xMin, 0.26);
    EXPECT_DOUBLE_EQ(r.yMin, 0.6);
    EXPECT_DOUBLE_EQ(r.xMax, 0.74);
    EXPECT_DOUBLE_EQ(r.yMax, 0.9);
    EXPECT_FALSE(target.draws[1].opaque.has_value());
}
