/*
 * Checks how a parallax layer spawns, places, colours and discards its objects. Many tests fill a
 * small hand-made layer up to a bound and compare the result with positions worked out beforehand,
 * or with a replay that makes the same draws on a copy of the game's random generator; the order
 * of the draws is therefore part of what is tested. The cover tests run a real game and watch
 * front props turn translucent over things in play. The deferred-build tests hold a layer that
 * builds its spawns later against one that builds them at once: draws, order and colours must not
 * differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "engine/scene/Transform.h"
#include "game/Ftue.h"
#include "game/GameController.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "skeleton/Animation.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SlotDrawable.h"
#include "tests/game/GameFixture.h"

namespace {

// Descriptions are written in design units while object positions are scaled, so every expected
// position passes through this.
double u(double designUnits) { return config.size.unpack(designUnits); }

// A layer of multiplier 1 whose kinds take their height from distinct ranges.
LayerDescription layerWith(std::vector<SpawnRow> rows) {
    LayerDescription d;
    d.env = {"test"};
    d.multiplier = 1;
    d.order = 50;
    d.object_distribution = std::move(rows);
    // The pedestal takes its height from the first range and 06_tree_07 from the second. The
    // ranges do not overlap, so a height drawn from the wrong class cannot pass unnoticed.
    d.object_offsets = {{"standing", {100, 300}}, {"hanging", {900, 1100}}};
    return d;
}

// Distance and jitter are in design units and the probability is a percentage. The window is left
// unset, which means the row spawns everywhere; tests that need one set start and ends afterwards.
SpawnRow row(double distance, double jitter, double probability, std::vector<std::string> objects) {
    SpawnRow r;
    r.distance = distance;
    r.jitter = jitter;
    r.probability = probability;
    r.objects = std::move(objects);
    return r;
}

// The part of a spawned object that a replay can predict.
struct Spawn {
    std::string kind;
    double x, y;
};

struct ParallaxTest : GameFixture {
    // Returned by reference, since filling a layer advances this generator. replay takes its
    // generator by value and leaves this one untouched, so it has to be called before the layer is
    // filled.
    engine::Random& random() { return game->engine().random; }

    std::vector<Spawn> spawns(const Parallax& p) {
        std::vector<Spawn> out;
        for (const auto& o : p.objects) out.push_back({o->type, o->pos.x, o->pos.y});
        return out;
    }

    // What one row of a fresh layer spawns up to the bound, replayed on a copy of the
    // generator: kind, jitter, height, then (inside the window) the chance.
    std::vector<Spawn> replay(engine::Random r, const LayerDescription& d, double leftBound, double bound,
                              double modifier, bool activeKinds = true) {
        // Only the first row is replayed, and chains are not, so this serves layers with a single
        // row of unchained kinds.
        const SpawnRow& sr = d.object_distribution->front();
        std::vector<Spawn> out;
        // The cursor advances by the plain row distance. Jitter moves the object but not the
        // cursor, so deviations do not add up along the row.
        for (double cursor = leftBound; cursor < bound; cursor += u(sr.distance)) {
            // The range includes both ends and counts from 1. The draw is made even when the row
            // has a single kind.
            const std::string& kind = sr.objects[r.range(1, static_cast<int>(sr.objects.size())) - 1];
            // Jitter is drawn in hundredths of a design unit: a jitter of 5 draws from -500 to
            // 500, and a draw of 250 moves the object by 2.5.
            int j = r.range(static_cast<int>(-sr.jitter * 100), static_cast<int>(sr.jitter * 100));
            const Range& range = d.object_offsets.at(*config.game.object(kind)->offset_class);
            int y = r.range(static_cast<int>(range.lo), static_cast<int>(range.hi));
            bool window = (!sr.start || u(*sr.start) <= cursor) && (!sr.ends || cursor < u(*sr.ends));
            // Outside the window the kind, jitter and height have been drawn but the chance has
            // not. Moving this check would shift every later draw.
            if (!window) continue;
            // The chance is drawn before the kind is judged, so a layer that refuses active kinds
            // uses up as many draws as one that takes them.
            bool chance = r.range(1, 100) <= sr.probability * modifier;
            // Kinds whose class is the plain GameObject count as scenery; the others are active.
            bool allowed = activeKinds || config.game.object(kind)->class_ == "GameObject";
            if (chance && allowed) out.push_back({kind, cursor + u(j / 100.0), u(y) + SCENE_PADDING});
        }
        return out;
    }

    void expectSpawns(const std::vector<Spawn>& actual, const std::vector<Spawn>& expected) {
        // The loop below indexes both lists, so their sizes must agree first. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].kind, expected[i].kind) << i;
            EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << i;
        }
    }
};

TEST_F(ParallaxTest, RowWindowIncludesItsStartAndExcludesItsEnd) {
    // Cursor steps 0, u(1000), u(2000): the first lies before the window, the second on its
    // start, the third on its end.
    SpawnRow r = row(1000, 0, 100, {"pedestal"});
    r.start = 1000;
    r.ends = 2000;
    LayerDescription d = layerWith({r});
    auto p = std::make_shared<Parallax>(d, 0, 0);
    p->initObjects(u(2500));
    ASSERT_EQ(p->objects.size(), 1u);
    EXPECT_DOUBLE_EQ(p->objects[0]->pos.x, u(1000));
    // The row remembers where its cursor stopped, the first step at or beyond the bound of 2500.
    // Steps outside the window count as well.
    EXPECT_DOUBLE_EQ(p->ends.objects.at(0), u(1000) * 3);
}

TEST_F(ParallaxTest, RowsKeepTheirGridFromTheLeftBoundAndWindowsFromTheTotalOffset) {
    // The cursor walks from the left bound (700) in steps of 1000; the window is measured from
    // the total offset (300): [2300, 5300). Two fills continue one grid.
    SpawnRow r = row(1000, 0, 100, {"pedestal"});
    r.start = 2000;
    r.ends = 5000;
    SpawnRow open = row(1500, 0, 100, {"06_tree_07"});
    LayerDescription d = layerWith({r, open});
    auto p = std::make_shared<Parallax>(d, u(700), 0);
    p->totalOffset = u(300);
    // The first fill leaves the windowed row's cursor at 4700 and the second resumes there.
    // Restarting from the bound of 4000 would break the grid.
    p->initObjects(u(4000));
    p->initObjects(u(9000));

    std::vector<double> gridded, unbounded;
    // Dividing by u(1) brings positions back to design units, to be compared with the plain
    // numbers below.
    for (const auto& o : p->objects) (o->type == "pedestal" ? gridded : unbounded).push_back(o->pos.x / u(1));
    // The grid runs 700, 1700, 2700, 3700, 4700, 5700 and so on; three of these lie within [2300,
    // 5300).
    ASSERT_EQ(gridded.size(), 3u);
    EXPECT_NEAR(gridded[0], 2700, 1e-6);
    EXPECT_NEAR(gridded[1], 3700, 1e-6);
    EXPECT_NEAR(gridded[2], 4700, 1e-6);
    // A row without a window spawns from the left bound on.
    std::vector<double> expected = {700, 2200, 3700, 5200, 6700, 8200};
    ASSERT_EQ(unbounded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(unbounded[i], expected[i], 1e-6);
    // Both rows stop at the same place by different steps: 700 + 9 * 1000 and 700 + 6 * 1500.
    EXPECT_NEAR(p->ends.objects.at(0) / u(1), 9700, 1e-6);
    EXPECT_NEAR(p->ends.objects.at(1) / u(1), 9700, 1e-6);
    // Heights come from each kind's offset class, above the padding.
    for (const auto& o : p->objects) {
        Range range = o->type == "pedestal" ? Range{100, 300} : Range{900, 1100};
        EXPECT_GE(o->pos.y, u(range.lo) + SCENE_PADDING - 1e-9) << o->type;
        EXPECT_LE(o->pos.y, u(range.hi) + SCENE_PADDING + 1e-9) << o->type;
    }
}

TEST_F(ParallaxTest, ChancesDrawInOrderWithTheClassModifier) {
    struct Case {
        double probability;
        std::optional<std::string> probabilityClass;
        double expectedFactor;  // the world holds magnet 1.3 and coin 1.2
    } cases[] = {
        {7, "magnet", 1.3},                        // 9.1: draws 1 to 9
        {30, "coin", 1.2},                         // 36
        {5, "health", 1},                          // no modifier for health
        {80, std::nullopt, 1}, {90, "coin", 1.2},  // 108: every step
    };
    auto world = std::make_shared<World>(nullptr, false, true);
    world->addPowerup({"magnet", 1.3, 0, {}});
    // The power-up is called "coins" while the rows name their class "coin"; the layer has to
    // match the two.
    world->addPowerup({"coins", 1.2, 0, {}});
    for (const auto& c : cases) {
        SpawnRow r = row(100, 5, c.probability, {"pedestal", "06_tree_07"});
        r.probability_class = c.probabilityClass;
        LayerDescription d = layerWith({r});
        auto p = std::make_shared<Parallax>(d, u(50), 0);
        // The layer gets a bare pointer, so the world declared above the loop has to outlive each
        // layer.
        p->world = world.get();
        // Replayed before the fill, while the generator still stands where the layer will start
        // drawing.
        auto expected = replay(random(), d, u(50), u(20000), c.expectedFactor);
        p->initObjects(u(20000));
        auto actual = spawns(*p);
        expectSpawns(actual, expected);
        // The walk saw both outcomes unless the chance is certain.
        size_t steps = 0;
        // Counts the places where the row could spawn, about 200 of them. At 9.1 percent only a
        // few are filled; at 108 percent all must be.
        for (double cursor = u(50); cursor < u(20000); cursor += u(100)) ++steps;
        EXPECT_GT(actual.size(), 0u) << c.probability;
        if (c.probability * c.expectedFactor < 100) {
            EXPECT_LT(actual.size(), steps) << c.probability;
        } else {
            EXPECT_EQ(actual.size(), steps);
        }
        p->stop();
    }
}

TEST_F(ParallaxTest, LayerWithoutActiveObjectsDrawsTheChanceButSpawnsOnlyScenery) {
    LayerDescription d = layerWith({row(300, 1, 50, {"ice1", "pedestal"})});
    auto p = std::make_shared<Parallax>(d, 0, 0);
    // ice1 is an active kind. Its steps still use up their draws, so the pedestals stand where
    // they would if the ice were spawned too.
    p->spawnActiveObjects = false;
    auto expected = replay(random(), d, 0, u(30000), 1, false);
    p->initObjects(u(30000));
    expectSpawns(spawns(*p), expected);
    // Two empty lists would also compare equal, so the replay must have produced something.
    ASSERT_FALSE(expected.empty());
    for (const auto& o : p->objects) EXPECT_EQ(o->type, "pedestal");
}

TEST_F(ParallaxTest, ChainsPlaceTheirLinksAfterCountAndGapDraws) {
    ObjectKind chained = *config.game.object("pedestal");
    // A chain is given as a range for the count, a range for the gap and an optional time step.
    // This one is fixed at three links 200 apart, each starting 0.1 later in its animation than
    // the one before.
    chained.chain = ObjectChain{{3, 3}, {200, 200}, 0.1};
    config.game.objects["test_chain"] = chained;
    chained.chain = ObjectChain{{2, 5}, {100, 400}, std::nullopt};
    config.game.objects["test_chain_random"] = chained;

    // With a row distance far beyond the bound, the row takes exactly one step and so spawns one
    // chain.
    LayerDescription fixed = layerWith({row(100000, 0, 100, {"test_chain"})});
    auto p = std::make_shared<Parallax>(fixed, u(1000), 0);
    p->initObjects(u(2000));
    ASSERT_EQ(p->objects.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(p->objects[k]->pos.x, u(1000) + k * u(200), 1e-9) << k;
        // The height is drawn once for the chain and shared by its links.
        EXPECT_EQ(p->objects[k]->pos.y, p->objects[0]->pos.y);
        EXPECT_NEAR(p->objects[k]->skipTime, 0.1 * k, 1e-12);
    }

    // Count first, then the gap.
    LayerDescription drawn = layerWith({row(100000, 0, 100, {"test_chain_random"})});
    engine::Random r = random();
    // These four calls use up the draws of the spawn itself: kind, jitter, height and chance. The
    // chain's own draws follow them, and their order matters because each call advances the
    // generator.
    r.range(1, 1);
    r.range(0, 0);
    r.range(100, 300);
    r.range(1, 100);
    int count = r.range(2, 5);
    double gap = u(r.range(100, 400));
    auto q = std::make_shared<Parallax>(drawn, 0, 0);
    // The bound ends the row's steps but does not cut a chain: the second link is at least 100
    // from the first and still appears with a bound of 10.
    q->initObjects(u(10));
    ASSERT_EQ(q->objects.size(), static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        EXPECT_NEAR(q->objects[k]->pos.x, k * gap, 1e-9);
        // Without a time step all links start at the same point of their animation.
        EXPECT_EQ(q->objects[k]->skipTime, 0);
    }
}

TEST_F(ParallaxTest, TrashingKeepsAnImageUntilItsRightHalfIsBehindTheBound) {
    // Bounds are shifted by the coordinate offset (the airport's layers).
    LayerDescription d = layerWith({});
    const double coordinateOffset = u(5000);
    auto p = std::make_shared<Parallax>(d, 0, 0, coordinateOffset);
    // The caller's bound of 9000 is at 4000 in this layer's coordinates. b is that shifted bound,
    // and the objects below are placed around it.
    const double bound = u(9000), b = bound - coordinateOffset;
    const double half = u(708) / 2;  // the pedestal's width
    struct Case {
        // The pedestal reaches 354 to the right of its centre, so it goes only once its centre is
        // more than 354 behind the bound.
        std::string kind;
        double x;
        bool trashed;
    } cases[] = {
        {"pedestal", b - half - 0.01, true}, {"pedestal", b - half + 0.01, false},
        {"pedestal", b - 0.01, false},       {"fan_1", b - 0.01, true},  // a skeleton without size: its anchor alone
        {"fan_1", b + 0.01, false},
    };
    // Holding the objects here keeps the trashed ones alive, so their stopped flag can be read
    // after the layer has dropped them.
    std::vector<std::shared_ptr<GameObject>> made;
    for (const auto& c : cases) made.push_back(p->addObject(c.kind, c.x, 0));
    p->trashOldObjects(bound);
    for (size_t i = 0; i < made.size(); ++i) {
        bool kept = std::find(p->objects.begin(), p->objects.end(), made[i]) != p->objects.end();
        EXPECT_EQ(!kept, cases[i].trashed) << i;
        EXPECT_EQ(made[i]->stopped, cases[i].trashed) << i;
    }
}

TEST_F(ParallaxTest, BackgroundTilesLieEdgeToEdgeAndGoWhenBehind) {
    LayerDescription d = layerWith({});
    d.background = LayerBackground{"finland_08_track.png", {4243, 527}, 263.5, true};
    auto p = std::make_shared<Parallax>(d, u(100), 0);
    // The tiles begin at 100, 4343 and 8586. The first fill needs two of them to pass 5000, and
    // the second adds one more to pass 12000.
    p->initBackground(u(5000));
    p->initBackground(u(12000));
    const double w = u(4243);
    ASSERT_EQ(p->backgroundProps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& tile = p->backgroundProps[i];
        // A tile is placed by its centre, half a width right of its left edge; its bound is the
        // right edge, where the next tile starts.
        EXPECT_NEAR(tile.prop->loc().x, u(100) + w * i + w / 2, 1e-6);
        EXPECT_NEAR(tile.prop->loc().y, u(263.5) + SCENE_PADDING, 1e-9);
        EXPECT_NEAR(tile.bound, u(100) + w * (i + 1), 1e-6);
        EXPECT_EQ(tile.prop->priority(), -10000);
        EXPECT_EQ(tile.prop->blendMode(), engine::BlendMode::ADD);
    }
    EXPECT_NEAR(p->ends.background, u(100) + 3 * w, 1e-6);
    // Only tiles whose right edge is behind the bound go.
    p->trashOldBackgrounds(u(100) + w);
    // A tile whose right edge lies exactly on the bound stays; it goes once the edge is truly
    // behind.
    EXPECT_EQ(p->backgroundProps.size(), 3u);
    p->trashOldBackgrounds(u(100) + w + 0.01);
    EXPECT_EQ(p->backgroundProps.size(), 2u);
    p->trashOldBackgrounds(u(100) + 2 * w + 0.01);
    ASSERT_EQ(p->backgroundProps.size(), 1u);
    // The layer itself has to lose the trashed tiles too, not only the list of backgrounds.
    EXPECT_EQ(p->layer->size(), 1u);
}

TEST_F(ParallaxTest, SwipeTrailRunsFromTheStartToTheFinger) {
    LayerDescription d = layerWith({});
    d.show_swipe = true;
    // The last argument is where the layer's view starts: a window x of 400 becomes a world x of
    // u(3000) + 400.
    auto p = std::make_shared<Parallax>(d, 0, u(3000));
    auto& trail = *p->swipeProp;
    EXPECT_EQ(trail.color(), (engine::Color{0, 0, 0, 0}));

    auto touch = std::make_shared<Touch>(1, engine::Vec2{400, 500}, Touch::TOUCH_MOVE);
    p->handleTouch(touch);  // a move before any touch-down leaves the trail alone
    EXPECT_EQ(trail.scl(), (engine::Vec2{1, 1}));
    EXPECT_EQ(trail.rot(), 0);

    struct Case {
        // The expected turn is measured from straight up, so a swipe to the right is about -90
        // degrees. In the second case the finger goes 30 right and 40 up, which makes a trail 50
        // long.
        engine::Vec2 to;  // window pixels, y down
        double length;
        double rotation;
    } cases[] = {
        {{500, 500}, 100, -std::atan2(100, 0) / 3.1415 * 180},  // right: lying along x
        {{430, 460}, 50, -std::atan2(30, 40) / 3.1415 * 180},   // up and right
        {{400, 580}, 80, -std::atan2(0, -80) / 3.1415 * 180},   // down
    };
    touch->update(Touch::TOUCH_DOWN, {400, 500}, 1);
    p->handleTouch(touch);
    engine::Vec2 start = p->layer->wndToWorld({400, 500});
    EXPECT_EQ(trail.color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(trail.loc(), start);
    EXPECT_NEAR(start.x, u(3000) + 400, 1e-9);
    for (const auto& c : cases) {
        touch->update(Touch::TOUCH_MOVE, c.to, 1);
        p->handleTouch(touch);
        engine::Vec2 at = p->layer->wndToWorld(c.to);
        EXPECT_NEAR(trail.loc().x, (start.x + at.x) / 2, 1e-9);
        // The trail is centred between its ends and stretched both ways from there, so its
        // location moves with the finger at half the distance.
        EXPECT_NEAR(trail.loc().y, (start.y + at.y) / 2, 1e-9);
        EXPECT_NEAR(trail.scl().x, 1, 1e-12);
        // A scale of 1 is a trail of 10 units, so a swipe of 100 needs a scale of 10; the width
        // stays as it is.
        EXPECT_NEAR(trail.scl().y, c.length / 10, 1e-9);
        EXPECT_NEAR(trail.rot(), c.rotation, 1e-9);
    }
    // The angle is computed with 3.1415 for pi, which makes a right angle come out as -90.0026
    // rather than -90.
    EXPECT_NEAR(cases[0].rotation, -90.0026, 1e-4);

    // A cancelled touch must not drag the trail to its own point.
    touch->update(Touch::TOUCH_CANCEL, {10, 10}, 1);
    p->handleTouch(touch);
    EXPECT_NEAR(trail.rot(), cases[2].rotation, 1e-9);
    touch->update(Touch::TOUCH_UP, {400, 580}, 1);
    p->handleTouch(touch);
    // Lifting the finger starts a fade of 2 s: half gone after 60 frames, fully transparent after
    // 121.
    frames(60);
    EXPECT_NEAR(trail.color().a, 0.5, 0.02);
    frames(61);
    EXPECT_EQ(trail.color(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(ParallaxTest, ObjectsAtPointListsAnObjectOncePerPropUnderTheFinger) {
    LayerDescription d = layerWith({});
    auto p = std::make_shared<Parallax>(d, 0, 0);
    EXPECT_TRUE(p->objectsAtPoint({300, 300}).empty());
    auto pedestal = p->addObject("pedestal", 300, 0);
    auto other = p->addObject("pedestal", 900, 0);
    // The query takes window coordinates, so the prop's world place is converted first.
    engine::Vec2 anchor = p->layer->worldToWnd(pedestal->imageProp()->worldLoc());
    ASSERT_EQ(p->objectsAtPoint(anchor), std::vector<GameObject*>{pedestal.get()});

    // A second picture of the same object at the same place. The result holds one entry per prop
    // hit, so callers have to expect repeated objects.
    auto extra = std::make_shared<engine::Prop>();
    extra->setDeck(pedestal->imageProp()->deck());
    extra->setLoc(pedestal->imageProp()->loc());
    p->layer->insertProp(extra);
    p->linkProp(extra.get(), pedestal.get());
    EXPECT_EQ(p->objectsAtPoint(anchor), (std::vector<GameObject*>{pedestal.get(), pedestal.get()}));
    // The extra prop is still in the layer and under the finger, but without its link it leads to
    // no object.
    p->unlinkProp(extra.get());
    EXPECT_EQ(p->objectsAtPoint(anchor).size(), 1u);
    EXPECT_NE(other, nullptr);
}

TEST_F(ParallaxTest, FadeInHidesWhatTheSameStepSpawnsThenFadesItIn) {
    LayerDescription d = layerWith({row(500, 0, 100, {"pedestal"})});
    d.background = LayerBackground{"finland_08_track.png", {4243, 527}, 263.5, false};
    auto p = std::make_shared<Parallax>(d, 0, 0);
    int completions = 0;
    // The fade is asked for before anything exists. It sets the layer's alpha to 0 at once, and
    // whatever the same step spawns takes that alpha.
    p->fadeIn(2, [&completions] { ++completions; });
    EXPECT_EQ(p->alpha, 0);
    p->initBackground(u(5000));
    p->initObjects(u(5000));
    ASSERT_FALSE(p->objects.empty());
    for (const auto& tile : p->backgroundProps) EXPECT_EQ(tile.prop->color(), (engine::Color{0, 0, 0, 0}));
    for (const auto& o : p->objects) EXPECT_EQ(o->imageProp()->color(), (engine::Color{0, 0, 0, 0}));

    frames(1);
    // From the first frame on, the running fade drives the props it found, and the layer's alpha
    // is back at 1 for those made later.
    EXPECT_EQ(p->alpha, 1);
    p->initObjects(u(8000));  // made while the fade runs: opaque at once
    EXPECT_EQ(p->objects.back()->imageProp()->color(), (engine::Color{1, 1, 1, 1}));
    frames(60);
    // 61 frames into a fade of 120, so about half visible, and the callback must not have run yet.
    EXPECT_NEAR(p->objects.front()->imageProp()->color().a, 0.5, 0.02);
    EXPECT_EQ(completions, 0);
    frames(61);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(p->backgroundProps.front().prop->color(), (engine::Color{1, 1, 1, 1}));

    // The same counter serves both fades, so a second call of the first callback would show here
    // as well.
    p->fadeOut(1, [&completions] { ++completions; });
    frames(61);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(p->objects.front()->imageProp()->color(), (engine::Color{0, 0, 0, 0}));
}

// A run with two layers of our own above the track: `front` over the gameplay layer's order,
// `back` below it. A prop of `front` placed over an obstacle or coin fades while it covers it
// and comes back once it has passed; `back` never fades.
struct CoverTest : ParallaxTest {
    void SetUp() override {
        ParallaxTest::SetUp();
        until("menu");
        // With these hints marked as seen, the ice in these tests brings up no hint, whose
        // spotlight would fade front props by itself. The box's hint is left unseen on purpose,
        // for the test that needs it.
        for (const char* seen : {"ice", "brek", "bear"}) gc().player()->addFtue(seen);
        startRun(true);
        frames(2);
    }
    World& world() { return *gc().world(); }
    // The gameplay layer is recognised by its swipe trail, not by its place in the list.
    Parallax& gameplay() {
        for (const auto& p : world().parallaxes)
            if (p->settings->show_swipe) return *p;
        throw std::logic_error("no gameplay layer");
    }
    // A layer without rows at that order and parallax factor, placed at the screen's left edge.
    Parallax& layer(double order, double multiplier) {
        auto d = std::make_unique<LayerDescription>();
        d->env = {"test"};
        d->order = order;
        d->multiplier = multiplier;
        d->object_offsets = {{"standing", {0, 0}}};
        auto p = world().addParallax(*d, world().offset);
        // The layer goes on reading its settings from this description, so the fixture keeps it.
        // The vector holds pointers, so its growth does not move the descriptions themselves.
        descriptions.push_back(std::move(d));
        return *p;
    }
    // A front tree (full scene height) centred at the window x, on a layer.
    std::shared_ptr<GameObject> treeAt(Parallax& p, double windowX) {
        // A layer scrolls by the world's offset times its own factor. Adding that product puts the
        // tree at the wanted window x at this moment; at another factor than the track's it drifts
        // away from there.
        return p.addObject("15_front_tree_01", windowX + world().offset * p.settings->multiplier, 0);
    }
    // For image kinds only: an object drawn by a skeleton has no image prop to read.
    static float alphaOf(const GameObject& o) { return o.imageProp()->color().a; }
    std::vector<std::unique_ptr<LayerDescription>> descriptions;
};

TEST_F(CoverTest, AnObstacleUnderAFrontPropFadesItUntilTheObstacleIsCleared) {
    struct Case {
        const char* name;
        double order;
        bool fades;
    } cases[] = {{"front", 120, true}, {"back", 90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed on screen near the right edge, so that it stays there for the frames this case
        // needs.
        auto ice = gameplay().addObject("ice1", world().offset + SCREEN_WIDTH * 0.85, 0);
        ice->start();
        ASSERT_TRUE(ice->active);
        // Same factor as the track: the tree stays over the cube.
        auto tree = treeAt(layer(c.order, 1), SCREEN_WIDTH * 0.85);
        EXPECT_FLOAT_EQ(alphaOf(*tree), 1);
        // Eight frames are about half of the quarter second, so the tree must be on its way down
        // and not there yet.
        frames(8);
        if (c.fades) {
            EXPECT_GT(alphaOf(*tree), Parallax::COVER_ALPHA + 0.05);
            EXPECT_LT(alphaOf(*tree), 0.95);
        }
        frames(8);  // a quarter second has passed
        EXPECT_NEAR(alphaOf(*tree), c.fades ? Parallax::COVER_ALPHA : 1, 1e-4);
        // Longer than the easing: the tree has to hold its alpha for as long as the ice lies under
        // it, without sinking further or flickering.
        frames(20);
        EXPECT_NEAR(alphaOf(*tree), c.fades ? Parallax::COVER_ALPHA : 1, 1e-4);
        // Once the ice is no longer active there is nothing to keep clear, and the tree returns to
        // full colour within another quarter second although it has not moved off.
        ice->disable(true);
        frames(16);
        EXPECT_FLOAT_EQ(alphaOf(*tree), 1);
    }
}

TEST_F(CoverTest, AFrontPropThatOvertakesACoinFadesAsItPassesAndComesBack) {
    auto coin = gameplay().addObject("coin_gold", world().offset + SCREEN_WIDTH * 0.6, 0);
    coin->start();
    ASSERT_TRUE(coin->active);
    // Faster than the track and starting to its right: it catches the coin up, covers it and
    // moves on.
    Parallax& front = layer(120, 1.6);
    // The tree starts 1200 design units right of the coin and scrolls 1.6 times as fast as the
    // track, so it passes over the coin from right to left.
    auto tree = treeAt(front, SCREEN_WIDTH * 0.6 + u(1200));
    std::vector<float> alphas;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        alphas.push_back(alphaOf(*tree));
    }
    ASSERT_FALSE(alphas.empty());
    EXPECT_FLOAT_EQ(alphas.front(), 1);
    // min_element returns the first of equal minima, which is the frame where the easing arrives;
    // the distance below relies on that.
    auto lowest = std::min_element(alphas.begin(), alphas.end());
    EXPECT_NEAR(*lowest, Parallax::COVER_ALPHA, 1e-4);
    auto fadingFrom = std::find_if(alphas.begin(), alphas.end(), [](float a) { return a < 1; });
    // The first frame below 1 is already one step of the easing, so 14 frames further on makes 15
    // steps, a quarter second.
    EXPECT_EQ(std::distance(fadingFrom, lowest), 14) << "eased in over a quarter second";
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    // Still active, so the tree came back because it had moved on and not because the coin had
    // gone.
    EXPECT_TRUE(coin->active);
}

// A box whose hint the player has not seen: while the hint shows, a front tree beside the box
// (not over it) but inside the spotlight fades too, and comes back once the hint has gone.
TEST_F(CoverTest, WhileAHintShowsItsSpotlightStaysClear) {
    auto box = gameplay().addObject("boxes1", world().offset + SCREEN_WIDTH * 0.78, 0);
    box->start();
    auto tree = treeAt(layer(120, 1), SCREEN_WIDTH * 0.78 - u(420));
    auto boxRect = Parallax::screenRect(*box), treeRect = Parallax::screenRect(*tree);
    ASSERT_TRUE(boxRect && treeRect);
    ASSERT_LT(treeRect->xMax, boxRect->xMin) << "the tree stands clear of the box";
    Ftue& tutorial = *gc().ftue();
    // The hint comes up after a few frames. Until then the tree must keep its full colour, since
    // it covers nothing itself.
    for (int i = 0; i < 20 && !tutorial.displayed(); ++i) {
        EXPECT_FLOAT_EQ(alphaOf(*tree), 1);
        frames(1);
    }
    ASSERT_TRUE(tutorial.displayed());
    ASSERT_EQ(tutorial.ftueClass(), "box");
    frames(45);  // past the 0.7 s in which a hint cannot be hidden
    EXPECT_NEAR(alphaOf(*tree), Parallax::COVER_ALPHA, 1e-4);
    tutorial.hideFtue();
    // First the hint needs its time to leave, then the tree gets its quarter second to come back.
    frames(21);
    ASSERT_FALSE(tutorial.displayed());
    frames(15);
    EXPECT_FLOAT_EQ(alphaOf(*tree), 1);
    // The box is still in play, so it was the end of the hint that released the tree.
    EXPECT_TRUE(box->active);
}

// A front layer fading in as its environment begins owns its colours until the fade ends;
// a prop over an obstacle then eases down from full colour, not with a jump.
TEST_F(CoverTest, AFrontLayerFadingInCoversOnlyOnceItsFadeHasEnded) {
    auto ice = gameplay().addObject("ice1", world().offset + SCREEN_WIDTH * 0.85, 0);
    ice->start();
    Parallax& front = layer(120, 1);
    front.fadeIn(0.5);
    auto tree = treeAt(front, SCREEN_WIDTH * 0.85);
    // 16 of the fade's 30 frames. The ice is already under the tree, yet the alpha follows the
    // layer's fade alone.
    frames(16);
    EXPECT_NEAR(alphaOf(*tree), 0.5, 0.05) << "the layer's own fade";
    frames(16);
    ASSERT_EQ(front.alpha, 1);
    std::vector<float> after;
    for (int i = 0; i < 16; ++i) {
        frames(1);
        after.push_back(alphaOf(*tree));
    }
    EXPECT_GT(after.front(), 0.9f) << "eases from full colour";
    // Sorted when read backwards: the alpha never rises on its way down.
    EXPECT_TRUE(std::is_sorted(after.rbegin(), after.rend()));
    EXPECT_NEAR(after.back(), Parallax::COVER_ALPHA, 1e-4);
}

}  // namespace

// A layer that builds its spawns in later frames: two rows over the same stretch (so the spawn
// order is not the order along x), an image kind, a skeleton obstacle whose construction draws
// its first animation, and a chain of skeletons with a time offset.
struct DeferredBuildTest : ParallaxTest {
    void SetUp() override {
        ParallaxTest::SetUp();
        ObjectKind chained = *config.game.object("ice1");
        chained.chain = ObjectChain{{2, 3}, {150, 250}, 0.2};
        config.game.objects["test_ice_chain"] = chained;
    }
    LayerDescription description =
        layerWith({row(900, 50, 60, {"pedestal", "ice1"}), row(700, 80, 70, {"test_ice_chain", "pedestal", "ice2"})});
    // Well off screen, so that nothing is built at once.
    double leftBound = 2 * SCREEN_WIDTH;

    // Everything in which two layers must agree, object by object. The animation is the one drawn
    // when a skeleton is constructed, and is empty for an object without an animation.
    struct Built {
        std::string kind;
        double x, y, skipTime;
        size_t order;
        std::string animation;
    };
    static std::vector<Built> built(const Parallax& p) {
        std::vector<Built> out;
        for (const auto& o : p.objects)
            out.push_back({o->type, o->pos.x, o->pos.y, o->skipTime, o->spawnOrder,
                           o->animationState && o->animationState->current ? o->animationState->current->name : ""});
        return out;
    }
};

TEST_F(DeferredBuildTest, LateObjectsAreTheOnesBuiltAtOnceAndDrawNothingMore) {
    const uint64_t seed = 4242;
    random().seed(seed);
    auto atOnce = std::make_shared<Parallax>(description, leftBound, 0);
    atOnce->initObjects(leftBound + u(9000));
    // Two further draws serve as a fingerprint of the generator. The late layer must meet the
    // first right after spawning and the second only after everything is built, which proves that
    // the building in between drew nothing.
    double afterSpawns = random().next(), afterThat = random().next();
    auto expected = built(*atOnce);
    ASSERT_GT(expected.size(), 6u);
    // Makes sure the seed gave at least one later chain link, so that time offsets really are
    // compared.
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](const Built& b) { return b.skipTime > 0; }));

    random().seed(seed);
    auto late = std::make_shared<Parallax>(description, leftBound, 0);
    // Has to be set before the fill, since it decides whether a spawn is built there or queued.
    late->deferBuilds = true;
    late->initObjects(leftBound + u(9000));
    EXPECT_TRUE(late->objects.empty());
    ASSERT_EQ(late->pendingCount(), expected.size());
    EXPECT_EQ(random().next(), afterSpawns) << "a spawn draws what building it draws";

    // The oldest spawns first, up to the last one due; later ones take their place before the
    // objects spawned after them.
    size_t firstRow = late->buildPending(leftBound + u(3000));
    EXPECT_GT(firstRow, 0u);
    EXPECT_LT(firstRow, expected.size());
    // Added by hand while spawns are still pending. Those are built after it and yet must be
    // inserted before it, because they were spawned earlier.
    auto extra = late->addObject("pedestal", leftBound, 0);
    late->buildPending(leftBound, 2);
    late->buildAllPending();
    EXPECT_EQ(late->pendingCount(), 0u);
    EXPECT_EQ(random().next(), afterThat) << "building a late object draws nothing";

    ASSERT_EQ(late->objects.size(), expected.size() + 1);
    EXPECT_EQ(late->objects.back(), extra) << "added after every spawn";
    auto got = built(*late);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        // Compared exactly, without tolerance: both layers compute each value from the same draws.
        EXPECT_EQ(got[i].x, expected[i].x) << i;
        EXPECT_EQ(got[i].y, expected[i].y) << i;
        EXPECT_EQ(got[i].skipTime, expected[i].skipTime) << i;
        EXPECT_EQ(got[i].order, expected[i].order) << i;
        EXPECT_EQ(got[i].animation, expected[i].animation) << i;
    }
}

TEST_F(DeferredBuildTest, ASpawnOnScreenIsBuiltAtOnce) {
    LayerDescription d = layerWith({row(400, 0, 100, {"pedestal"})});
    auto p = std::make_shared<Parallax>(d, 0, 0);
    p->deferBuilds = true;
    p->initObjects(2 * SCREEN_WIDTH);
    ASSERT_FALSE(p->objects.empty());
    ASSERT_GT(p->pendingCount(), 0u);
    // An object counts as on screen when its left edge is left of the screen's right edge, even if
    // its centre is still outside.
    double halfWidth = u(config.game.object("pedestal")->size->x) / 2;
    for (const auto& o : p->objects) EXPECT_LT(o->pos.x - halfWidth, SCREEN_WIDTH);
    // The next one waiting must have its whole picture beyond the right edge, so nothing visible
    // is missing.
    EXPECT_GE(*p->nextPendingLeft(), SCREEN_WIDTH);
}

// Each case builds a layer's late objects at one moment of a fade; they must show what the
// objects built at once show, frame by frame, to the end of the fade and after.
TEST_F(DeferredBuildTest, LateObjectsTakeTheColoursOfTheFadesSinceTheirSpawn) {
    struct Case {
        const char* name;
        bool fadeIn;
        int buildAfterFrames;  // frames after the fade was asked for
    };
    // The fade in lasts 120 frames and the fade out 60, so the frame counts lie at the start, near
    // the middle and after the end.
    const Case cases[] = {
        {"in, built before the fade starts", true, 0}, {"in, built halfway", true, 61},
        {"in, built after its end", true, 140},        {"out, built halfway", false, 30},
        {"out, built after its end", false, 70},
    };
    // One skeleton scenery kind and one image kind, at fixed places.
    LayerDescription d = layerWith({row(500, 0, 100, {"fan_1"}), row(650, 0, 100, {"pedestal"})});
    // Both layers draw from the one generator in turn, without a new seed. They can still match
    // because nothing is left to chance: one kind per row, no jitter, a probability of 100 and now
    // a single height.
    d.object_offsets["standing"] = {200, 200};
    size_t drawablesCompared = 0;
    for (const Case& c : cases) {
        auto atOnce = std::make_shared<Parallax>(d, leftBound, 0);
        auto late = std::make_shared<Parallax>(d, leftBound, 0);
        late->deferBuilds = true;
        auto fade = [&c](Parallax& p) {
            if (c.fadeIn)
                p.fadeIn(2);
            else
                p.fadeOut(1);
        };
        // The fade in is asked for before the spawns, so that they begin hidden; the fade out
        // comes after them, so that it has something to fade.
        if (c.fadeIn) {
            fade(*atOnce);
            fade(*late);
        }
        atOnce->initObjects(leftBound + u(3000));
        late->initObjects(leftBound + u(3000));
        ASSERT_EQ(late->pendingCount(), atOnce->objects.size()) << c.name;
        if (!c.fadeIn) {
            fade(*atOnce);
            fade(*late);
        }
        auto expectSame = [&](const std::string& when) {
            ASSERT_EQ(late->objects.size(), atOnce->objects.size()) << c.name << when;
            for (size_t i = 0; i < atOnce->objects.size(); ++i) {
                const GameObject& a = *atOnce->objects[i];
                const GameObject& b = *late->objects[i];
                // An image kind has one colour to compare. A skeleton has none of its own, so each
                // of its drawables is compared below.
                if (a.imageProp()) {
                    EXPECT_EQ(b.imageProp()->color(), a.imageProp()->color()) << c.name << when << i;
                    continue;
                }
                ASSERT_TRUE(a.skeleton && b.skeleton) << c.name;
                ASSERT_EQ(b.skeleton->props.size(), a.skeleton->props.size()) << c.name << when << i;
                for (size_t k = 0; k < a.skeleton->props.size(); ++k) {
                    EXPECT_EQ(b.skeleton->props[k]->prop->color(), a.skeleton->props[k]->prop->color())
                        << c.name << when << i << "/" << k;
                    EXPECT_EQ(b.skeleton->props[k]->colorOverride, a.skeleton->props[k]->colorOverride)
                        << c.name << when << i << "/" << k;
                    ++drawablesCompared;
                }
            }
        };
        frames(c.buildAfterFrames);
        late->buildAllPending();
        expectSame(", when built: ");
        // The steps add up: the layers are compared 1, 21 and 101 frames after the build.
        for (int at : {1, 20, 80}) {
            frames(at);
            expectSame(", later: ");
        }
        atOnce->stop();
        late->stop();
    }
    // Guards against a run in which no skeleton was compared and the inner loop proved nothing.
    EXPECT_GT(drawablesCompared, 0u);
}

// The start check needs every spawn it reaches built, except a plain picture drawn in a layer
// whose fade in has not begun: that one waits, and is built started.
TEST_F(DeferredBuildTest, TheStartCheckLeavesOnlyHiddenPicturesWaiting) {
    struct Case {
        const char* name;
        bool fadeIn;
        bool gameplay;
        bool picturesWait;
    };
    const Case cases[] = {
        {"hidden scenery", true, false, true},
        {"shown scenery", false, false, false},
        {"hidden gameplay layer", true, true, false},
    };
    for (const Case& c : cases) {
        LayerDescription d = layerWith({row(500, 0, 100, {"fan_1"}), row(650, 0, 100, {"pedestal"})});
        // The swipe trail marks a gameplay layer, where pictures may not wait even while they are
        // hidden.
        d.show_swipe = c.gameplay;
        auto p = std::make_shared<Parallax>(d, leftBound, 0);
        p->deferBuilds = true;
        if (c.fadeIn) p->fadeIn(2);
        p->initObjects(leftBound + u(3000));
        const size_t spawns = p->pendingCount();
        const double due = leftBound + u(1500);
        p->buildPendingToStart(due);
        size_t pictures = 0, skeletons = 0;
        for (const auto& o : p->objects) {
            // Building does not start an object; starting it is left to the check that asked for
            // it.
            EXPECT_FALSE(o->running) << c.name << ": the start check starts what it built";
            ++(o->imageProp() ? pictures : skeletons);
        }
        EXPECT_GT(skeletons, 0u) << c.name;
        EXPECT_EQ(pictures == 0, c.picturesWait) << c.name;
        ASSERT_LT(p->objects.size(), spawns) << c.name << ": spawns beyond the check wait";

        const size_t builtForTheCheck = p->objects.size();
        // Whatever this adds must be pictures that are already running. Where none had to wait, it
        // adds nothing and both sides are 0.
        p->buildStartedPending();
        size_t runningPictures = 0;
        for (const auto& o : p->objects) runningPictures += o->running && o->imageProp();
        EXPECT_EQ(p->objects.size() - builtForTheCheck, runningPictures) << c.name << ": the next frame builds them";

        p->buildAllPending();
        ASSERT_EQ(p->objects.size(), spawns) << c.name;
        size_t startedLate = 0;
        for (const auto& o : p->objects) {
            // The picture's left edge in scaled units; a kind without a size counts from its
            // position alone. With no negative offset, a pedestal spawned 1300 past the left bound
            // begins at 1300 - 354 = 946 and is reached by the check at 1500, while the one at
            // 1950 begins at 1596 and is not.
            double left =
                o->pos.x + std::min(0.0, u(o->settings.offset.x)) - (o->settings.size ? u(o->settings.size->x) / 2 : 0);
            // Only these were passed over by the start check and so have to come out of the build
            // already running.
            bool waitedReached = c.picturesWait && o->imageProp() && left <= due;
            EXPECT_EQ(o->running, waitedReached) << c.name << " " << o->type << " at " << o->pos.x;
            startedLate += o->running;
        }
        EXPECT_EQ(startedLate > 0, c.picturesWait) << c.name;
        p->stop();
    }
}
