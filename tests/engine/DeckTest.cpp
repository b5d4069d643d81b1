/*
 * Checks the geometry, texture coordinates and colours that decks send to a render target. Each
 * test draws into a RecordingTarget, which keeps the draw calls for comparison, so no renderer is
 * needed. Quads are covered alone, through a Prop's transform and in a MultiQuadDeck; ScriptDeck
 * is covered through the pen its callback receives.
 */
#include "engine/scene/Deck.h"

#include <gtest/gtest.h>

#include "RecordingTarget.h"
#include "engine/scene/Prop.h"

namespace {
using engine::Vec2;

struct Corner {
    Vec2 pos, uv;
};

// Draws once and flattens the vertices of all draw calls in the order they were recorded. By
// default the world matrix and colour leave the deck's own values as they are.
std::vector<Corner> drawn(engine::Deck& deck, const engine::Affine& world = {}, engine::Color color = {}) {
    RecordingTarget target;
    deck.draw(target, {world, color, engine::BlendMode::NORMAL});
    std::vector<Corner> out;
    for (const auto& d : target.draws)
        for (const auto& v : d.vertices) out.push_back({v.pos, v.uv});
    return out;
}
}  // namespace

TEST(QuadDeckTest, CornersAndTextureCoordinates) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool uvRect;
        double u0, v0, u1, v1;
        // Upper-left, upper-right, lower-right, lower-left: position, then uv.
        std::array<Corner, 4> want;
    };
    // Corners come out as (x0, y1), (x1, y1), (x1, y0), (x0, y0), and a uv rectangle is paired the
    // same way. In the third case the first corner is therefore (0, 2) with uv (0.25, 0.1). Where
    // uvRect is false, the four uv numbers are not used.
    const Case cases[] = {
        {"y-up placement shows the image's top row at the top",
         0,
         0,
         4,
         2,
         false,
         0,
         0,
         0,
         0,
         {Corner{{0, 2}, {0, 0}}, Corner{{4, 2}, {1, 0}}, Corner{{4, 0}, {1, 1}}, Corner{{0, 0}, {0, 1}}}},
        {"y-down placement (bone node) puts the top row at y = 0",
         0,
         2,
         4,
         0,
         false,
         0,
         0,
         0,
         0,
         {Corner{{0, 0}, {0, 0}}, Corner{{4, 0}, {1, 0}}, Corner{{4, 2}, {1, 1}}, Corner{{0, 2}, {0, 1}}}},
        {"uv rectangle: (u0, v0) at (x0, y0), (u1, v1) at (x1, y1)",
         0,
         0,
         4,
         2,
         true,
         0.25,
         0.5,
         0.75,
         0.1,
         {Corner{{0, 2}, {0.25, 0.1}}, Corner{{4, 2}, {0.75, 0.1}}, Corner{{4, 0}, {0.75, 0.5}},
          Corner{{0, 0}, {0.25, 0.5}}}},
        {"the atlas request (0, 1, 1, 0) is the default mapping",
         0,
         0,
         4,
         2,
         true,
         0,
         1,
         1,
         0,
         {Corner{{0, 2}, {0, 0}}, Corner{{4, 2}, {1, 0}}, Corner{{4, 0}, {1, 1}}, Corner{{0, 0}, {0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::QuadDeck deck;
        deck.setRect(c.x0, c.y0, c.x1, c.y1);
        if (c.uvRect) deck.setUVRect(c.u0, c.v0, c.u1, c.v1);
        auto got = drawn(deck);
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].pos, c.want[i].pos) << "corner " << i;
            EXPECT_EQ(got[i].uv, c.want[i].uv) << "corner " << i;
        }
        // All cases cover the same area, so the bounds agree even where y0 is greater than y1.
        engine::Rect b = deck.bounds();
        EXPECT_EQ(b.xMin, 0);
        EXPECT_EQ(b.yMin, 0);
        EXPECT_EQ(b.xMax, 4);
        EXPECT_EQ(b.yMax, 2);
    }
}

TEST(QuadDeckTest, DrawsThroughTheWorldMatrixWithThePropsColour) {
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, 0, 1, 1);
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setLoc(10, 20);
    prop->setScl(2, 3);
    prop->setColor(0.5f, 0, 0, 0.5f);
    prop->setBlendMode(engine::BlendMode::ADD);
    RecordingTarget target;
    prop->draw(target);
    ASSERT_EQ(target.draws.size(), 1u);
    // The first corner is (0, 1) in the deck: 0 * 2 + 10 = 10 and 1 * 3 + 20 = 23, scaled first
    // and then moved.
    EXPECT_EQ(target.draws[0].vertices[0].pos, (Vec2{10, 23}));
    EXPECT_EQ(target.draws[0].color, (engine::Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(target.draws[0].blend, engine::BlendMode::ADD);

    // Hidden and fully transparent props draw nothing.
    prop->setColor(0, 0, 0, 0);
    prop->draw(target);
    // Made opaque again, so that only the visibility flag can stop the next draw.
    prop->setColor(1, 1, 1, 1);
    prop->setVisible(false);
    prop->draw(target);
    // The target keeps adding to its list, so a count of 1 means that neither later draw reached
    // it.
    EXPECT_EQ(target.draws.size(), 1u);
}

TEST(MultiQuadDeckTest, BoundsCoverEveryQuad) {
    engine::MultiQuadDeck deck;
    // An empty deck has bounds of zero width.
    EXPECT_EQ(deck.bounds().width(), 0);
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    deck.add({{0, 0, 2, 2}, uv});
    // Spans x 3 to 5 and y -1 to 3, so together with the first quad the bounds run from (0, -1) to
    // (5, 3).
    deck.add({{5, 3, 3, -1}, uv});  // reversed rectangles count too
    engine::Rect b = deck.bounds();
    EXPECT_EQ(b.xMin, 0);
    EXPECT_EQ(b.yMin, -1);
    EXPECT_EQ(b.xMax, 5);
    EXPECT_EQ(b.yMax, 3);
    EXPECT_EQ(drawn(deck).size(), 8u);
}

TEST(ScriptDeckTest, PenDrawsLinesAndCircles) {
    engine::ScriptDeck deck;
    // The callback runs when the deck is drawn; the colour set on the pen holds for the shapes
    // after it.
    deck.setDraw([](engine::Pen& pen) {
        pen.setColor(1, 0, 0, 0.5f);
        pen.setWidth(2);
        pen.drawLine({0, 0}, {10, 0});
        pen.fillCircle({5, 5}, 3, 8);
    });
    RecordingTarget target;
    deck.draw(target, {{}, {0.5f, 0.5f, 0.5f, 0.5f}, engine::BlendMode::NORMAL});
    ASSERT_EQ(target.draws.size(), 2u);
    const auto& line = target.draws[0];
    ASSERT_EQ(line.vertices.size(), 4u);
    for (const auto& v : line.vertices) EXPECT_NEAR(std::abs(v.pos.y), 1, 1e-12);  // two units thick
    // Straight pen colour, premultiplied, times the prop's premultiplied colour.
    EXPECT_EQ(line.color, (engine::Color{0.25f, 0, 0, 0.25f}));
    const auto& fan = target.draws[1];
    // Eight segments of three vertices each, as separate triangles.
    ASSERT_EQ(fan.vertices.size(), 24u);
    for (const auto& v : fan.vertices) EXPECT_LE((v.pos - Vec2{5, 5}).length(), 3 + 1e-9);
}
