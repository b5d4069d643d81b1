/*
 * Checks the 2D matrix arithmetic, then the scene nodes built on it. Affine cases compare points
 * mapped there and back; Transform cases change nodes in a parent chain and read the leaf again,
 * so a stale cached matrix shows as a wrong point. The last test counts how often a layer places a
 * prop in its hit grid.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/Layer.h"

namespace {
using engine::Affine;
using engine::Vec2;

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}
}  // namespace

TEST(AffineTest, ComposeIsTranslateRotateScaleAboutThePivot) {
    struct Case {
        Vec2 loc;
        double rot;
        Vec2 scl, piv, in, out;
    };
    // The last row, step by step: {2, 0} less the pivot {1, 0} is {1, 0}, scaled {2, 0}, turned
    // {0, 2}, moved {10, 2}.
    const Case cases[] = {
        {{0, 0}, 0, {1, 1}, {0, 0}, {3, 4}, {3, 4}},
        {{10, 5}, 0, {1, 1}, {0, 0}, {3, 4}, {13, 9}},
        {{0, 0}, 90, {1, 1}, {0, 0}, {1, 0}, {0, 1}},  // counter-clockwise
        {{0, 0}, 0, {2, -1}, {0, 0}, {3, 4}, {6, -4}},
        {{10, 0}, 90, {2, 1}, {1, 0}, {1, 0}, {10, 0}},  // the pivot lands on the location
        {{10, 0}, 90, {2, 1}, {1, 0}, {2, 0}, {10, 2}},
    };
    for (const Case& c : cases) {
        Affine m = Affine::compose(c.loc, c.rot, c.scl, c.piv);
        expectNear(m.apply(c.in), c.out);
        expectNear(m.inverse().apply(c.out), c.in);
    }
}

TEST(AffineTest, ProductAppliesRightFirstAndCollapsedMatricesHaveNoInverse) {
    Affine move = Affine::compose({5, 0}, 0, {1, 1}, {0, 0});
    Affine turn = Affine::compose({0, 0}, 90, {1, 1}, {0, 0});
    // The turn comes first here, {1, 0} to {0, 1} to {5, 1}; swapped, the move gives {6, 0} and
    // the turn {0, 6}.
    expectNear((move * turn).apply({1, 0}), {5, 1});
    expectNear((turn * move).apply({1, 0}), {0, 6});
    Affine flat = Affine::compose({0, 0}, 0, {0, 1}, {0, 0});
    // A zero x scale makes the determinant zero, so the inverse yields a value that is not finite
    // instead of a plausible point.
    EXPECT_FALSE(std::isfinite(flat.inverse().apply({1, 1}).x));
}

TEST(TransformTest, WorldMatrixFollowsTheParentChain) {
    auto root = std::make_shared<engine::Transform>();
    auto mid = std::make_shared<engine::Transform>();
    auto leaf = std::make_shared<engine::Transform>();
    mid->setParent(root);
    leaf->setParent(mid);
    root->setLoc(100, 0);
    root->setRot(90);
    mid->setLoc(10, 0);
    leaf->setScl(2, 2);
    // Leaf to root: doubled to {2, 0}, moved to {12, 0}, turned to {0, 12}, moved to {100, 12}.
    expectNear(leaf->modelToWorld({1, 0}), {100, 12});
    expectNear(leaf->worldToModel({100, 12}), {1, 0});

    // Cached matrices go stale when any ancestor changes.
    root->setLoc(0, 0);
    expectNear(leaf->worldLoc(), {0, 10});
    mid->setScl(-1, 1);
    expectNear(leaf->modelToWorld({1, 0}), {0, 8});

    leaf->setParent(nullptr);
    expectNear(leaf->modelToWorld({1, 0}), {2, 0});
    leaf->setParent(root);
    expectNear(leaf->modelToWorld({1, 0}), {0, 2});
}

TEST(TransformTest, OnlyARealChangeSendsAPropBackToItsHitGrid) {
    engine::Layer layer;
    auto deck = std::make_shared<engine::QuadDeck>();
    auto prop = std::make_shared<engine::Prop>();
    prop->setDeck(deck);
    prop->setLoc(1, 2);
    layer.insertProp(prop);
    // The query comes before the counter is read, so the placement caused by inserting the prop is
    // already in the baseline.
    layer.propsAt({0, 0});
    uint64_t placed = layer.gridPlacements();
    prop->setLoc(1, 2);
    prop->setRot(0);
    prop->setScl(1, 1);
    prop->setPiv(0, 0);
    layer.propsAt({0, 0});
    EXPECT_EQ(layer.gridPlacements(), placed);
    prop->setPiv(1, 0);
    layer.propsAt({0, 0});
    EXPECT_EQ(layer.gridPlacements(), placed + 1);
}
