/*
 * Checks how a layer orders its props, finds those under a point, maps between world and window,
 * and draws. The tests insert square props and compare what comes back by pointer, so identity and
 * order both count. Hit tests go through a grid that has to follow moves of a prop, its parent or
 * its deck, with a scan of all props as the reference. The view tests map known points, change the
 * view and map again.
 */
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <functional>

#include "RecordingTarget.h"
#include "engine/core/Random.h"

namespace {
using engine::Vec2;

// The rectangle starts at the deck's origin, so (x, y) is the square's lower-left corner and not
// its centre: size 10 at (5, 5) covers 5 to 15 both ways.
std::shared_ptr<engine::Prop> square(const char* name, double x, double y, double size, double priority = 0) {
    auto deck = std::make_shared<engine::QuadDeck>();
    deck->setRect(0, 0, size, size);
    auto p = std::make_shared<engine::Prop>();
    p->setDeck(deck);
    p->setLoc(x, y);
    p->setPriority(priority);
    return p;
}

// Bare pointers let EXPECT_EQ compare identity and order. They own nothing, so the props must be
// kept alive elsewhere, by the layer or by the test's own variables.
std::vector<engine::Prop*> raw(const std::vector<std::shared_ptr<engine::Prop>>& props) {
    std::vector<engine::Prop*> out;
    for (const auto& p : props) out.push_back(p.get());
    return out;
}

// What the grid must agree with: every prop, topmost first, tested one by one.
std::vector<engine::Prop*> bruteForce(const engine::Layer& layer, Vec2 p) {
    std::vector<engine::Prop*> out;
    const auto& props = layer.props();
    for (auto it = props.rbegin(); it != props.rend(); ++it)
        if ((*it)->hit(p)) out.push_back(it->get());
    return out;
}
}  // namespace

TEST(LayerTest, PropsDrawByPriorityThenInsertion) {
    engine::Layer layer;
    auto a = square("a", 0, 0, 1, 5), b = square("b", 0, 0, 1, 1), c = square("c", 0, 0, 1, 5),
         d = square("d", 0, 0, 1, 3);
    for (auto& p : {a, b, c, d}) layer.insertProp(p);
    using List = std::vector<engine::Prop*>;
    // b has priority 1 and d has 3; a and c share 5, so a, inserted first, stays below c.
    EXPECT_EQ(raw(layer.props()), (List{b.get(), d.get(), a.get(), c.get()}));
    // No call on the layer follows: the new priority alone must move a to the front of the draw
    // order.
    a->setPriority(0);
    EXPECT_EQ(raw(layer.props()), (List{a.get(), b.get(), d.get(), c.get()}));

    // A prop is in one layer at a time, so inserting d here also takes it out of the first layer.
    engine::Layer other;
    other.insertProp(d);
    EXPECT_EQ(d->layer(), &other);
    EXPECT_EQ(raw(layer.props()), (List{a.get(), b.get(), c.get()}));
    layer.removeProp(b);
    EXPECT_EQ(b->layer(), nullptr);
    RecordingTarget target;
    layer.draw(target);
    EXPECT_EQ(target.draws.size(), 2u);
}

TEST(LayerTest, HitTestListsTopmostFirst) {
    engine::Layer layer;
    auto low = square("low", 0, 0, 10, 0);
    auto high = square("high", 5, 5, 10, 2);
    auto later = square("later", 0, 0, 10, 0);  // same priority as low, inserted after it
    auto hidden = square("hidden", 0, 0, 20, 9);
    hidden->setVisible(false);
    auto clear = square("clear", 0, 0, 20, 8);
    clear->setColor(0, 0, 0, 0);  // transparent props still take touches
    for (auto& p : {low, high, later, hidden, clear}) layer.insertProp(p);
    using List = std::vector<engine::Prop*>;
    // hidden has the highest priority but is invisible, so it is missing here. high covers 5 to
    // 15, so it takes part at 7 and at 14 but not at 2.
    EXPECT_EQ(raw(layer.propsAt({7, 7})), (List{clear.get(), high.get(), later.get(), low.get()}));
    EXPECT_EQ(raw(layer.propsAt({2, 2})), (List{clear.get(), later.get(), low.get()}));
    EXPECT_EQ(raw(layer.propsAt({14, 14})), (List{clear.get(), high.get()}));
    EXPECT_TRUE(layer.propsAt({30, 30}).empty());
}

TEST(LayerTest, HitTestFollowsRotationScaleParentsAndMovement) {
    engine::Layer layer;
    // A 10 x 10 square turned 45 degrees about its centre: its bounding box corners are empty.
    auto turned = square("turned", 100, 100, 10);
    // With the pivot at (5, 5) the location (100, 100) is the centre. Half the diagonal is 5 *
    // sqrt(2), about 7.07, so (107, 100) is just inside the right corner, while (94, 94) is within
    // the bounding box, which starts near 92.93, but outside the square.
    turned->setPiv(5, 5);
    turned->setRot(45);
    auto scaled = square("scaled", 200, 0, 1);
    // The unit square grows to 200..220 by 0..5, so the points at x = 221 and y = 6 lie one unit
    // past its edges.
    scaled->setScl(20, 5);
    auto parent = std::make_shared<engine::Transform>();
    parent->setLoc(0, 300);
    auto child = square("child", 10, 0, 5);
    child->setParent(parent);
    for (auto& p : {turned, scaled, child}) layer.insertProp(p);

    struct Case {
        Vec2 point;
        engine::Prop* want;
    };
    const Case before[] = {
        {{100, 100}, turned.get()}, {{107, 100}, turned.get()}, {{94, 94}, nullptr},      {{219, 4}, scaled.get()},
        {{221, 4}, nullptr},        {{219, 6}, nullptr},        {{12, 302}, child.get()}, {{2, 2}, nullptr},
    };
    for (const Case& c : before) {
        auto hits = layer.propsAt(c.point);
        EXPECT_EQ(hits.empty() ? nullptr : hits.front().get(), c.want) << c.point.x << "," << c.point.y;
    }

    // Moving the parent moves the child's area; the grid notices without being told.
    parent->setLoc(500, 500);
    EXPECT_TRUE(layer.propsAt({12, 302}).empty());
    ASSERT_EQ(layer.propsAt({512, 502}).size(), 1u);
    // So does a deck whose rectangle changed.
    std::static_pointer_cast<engine::QuadDeck>(scaled->deck())->setRect(0, 0, 2, 1);
    // Two units wide at a scale of 20 reach from 200 to 240; the old rectangle ended at 220.
    EXPECT_EQ(layer.propsAt({239, 4}).size(), 1u);
}

// A move re-places only what moved, in its own layer: the other layer's grid stays as it was,
// and a prop that moved with its parent is re-placed too.
TEST(LayerTest, AMoveTouchesOnlyTheGridOfItsOwnLayer) {
    engine::Layer a, b;
    auto parent = std::make_shared<engine::Transform>();
    auto inA = square("inA", 0, 0, 10), stillInA = square("stillInA", 50, 0, 10), inB = square("inB", 0, 0, 10);
    inB->setParent(parent);
    a.insertProp(inA);
    a.insertProp(stillInA);
    b.insertProp(inB);
    // Query both layers before reading the counters, so that placing the props for the first time
    // isn't counted as a move.
    a.propsAt({5, 5});
    b.propsAt({5, 5});
    uint64_t placedA = a.gridPlacements(), placedB = b.gridPlacements();

    inA->setLoc(100, 0);
    EXPECT_EQ(a.propsAt({105, 5}).size(), 1u);
    EXPECT_EQ(b.propsAt({5, 5}).size(), 1u);
    EXPECT_EQ(a.gridPlacements(), placedA + 1);
    EXPECT_EQ(b.gridPlacements(), placedB);

    parent->setLoc(0, 200);
    EXPECT_EQ(a.propsAt({105, 5}).size(), 1u);
    EXPECT_EQ(b.propsAt({5, 205}).size(), 1u);
    EXPECT_EQ(a.gridPlacements(), placedA + 1);
    // Only inB has this parent, so its layer counts one more placement while the other's count
    // stays.
    EXPECT_EQ(b.gridPlacements(), placedB + 1);
}

TEST(LayerTest, GridAgreesWithTestingEveryProp) {
    engine::Layer layer;
    engine::Random random;
    random.seed(7);
    std::vector<std::shared_ptr<engine::Prop>> props;
    for (int i = 0; i < 600; ++i) {
        // Mostly small props, a few huge ones spanning many cells.
        double size = i % 50 == 0 ? 800 : random.uniform(2, 40);
        // With few distinct priorities many props tie, so the order of insertion is compared as
        // well.
        auto p = square("p", random.uniform(-500, 500), random.uniform(-500, 500), size, random.range(0, 3));
        p->setRot(random.uniform(0, 360));
        layer.insertProp(p);
        props.push_back(p);
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 400; ++i) {
            Vec2 point{random.uniform(-600, 600), random.uniform(-600, 600)};
            ASSERT_EQ(raw(layer.propsAt(point)), bruteForce(layer, point)) << point.x << "," << point.y;
        }
        // The second round queries the grid after all props have moved and one has gone, so a
        // stale cell would show up as a mismatch.
        for (auto& p : props) p->setLoc(p->loc().x + 37, p->loc().y - 11);
        layer.removeProp(props.back());
    }
}

TEST(LayerTest, WindowAndWorldThroughViewportCameraAndParallax) {
    engine::Viewport viewport;
    viewport.setSize(1024, 768);
    viewport.setScale(1024, 768);
    auto camera = std::make_shared<engine::Transform>();
    camera->setLoc(200, 100);
    engine::Layer layer;
    layer.setViewport(&viewport);
    layer.setCamera(camera);
    layer.setParallax(0.5, 0.25);

    struct Case {
        Vec2 world, wnd;
    };
    // The camera counts 0.5 along x and 0.25 along y: the view starts at (100, 25).
    const Case cases[] = {{{100, 25}, {0, 768}}, {{612, 409}, {512, 384}}, {{1124, 793}, {1024, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(layer.worldToWnd(c.world), c.wnd);
        EXPECT_EQ(layer.wndToWorld(c.wnd), c.world);
    }
    // A rectangle between the first two points: ordered again, as the window's y runs down.
    engine::Rect wnd = layer.worldRectToWnd({100, 25, 612, 409});
    EXPECT_EQ((Vec2{wnd.xMin, wnd.yMin}), (Vec2{0, 384}));
    EXPECT_EQ((Vec2{wnd.xMax, wnd.yMax}), (Vec2{512, 768}));

    layer.setCamera(nullptr);
    // Without a camera the view starts at the world's origin, so the window's top-left corner is
    // 768 units up.
    EXPECT_EQ(layer.wndToWorld({0, 0}), (Vec2{0, 768}));
    // A viewport with half the units: one unit is two pixels.
    viewport.setScale(512, 384);
    EXPECT_EQ(layer.wndToWorld({1024, 0}), (Vec2{512, 384}));
}

// The layer keeps its view matrix between calls: whatever moves the view (the camera, a parent
// of the camera, a new camera, a new parallax) must reach the next mapping.
TEST(LayerTest, EveryChangeOfTheViewReachesTheNextMapping) {
    engine::Viewport viewport;
    viewport.setSize(1024, 768);
    viewport.setScale(1024, 768);
    struct Case {
        const char* change;
        std::function<void(engine::Layer&, engine::Transform& camera, engine::Transform& rig)> apply;
        Vec2 wnd;  // of world (612, 409) after the change
    };
    // The view starts at the camera's place times the parallax: (100, 25) for a camera at (200,
    // 100). A rig at y = 40 puts the camera at y = 140, a quarter of that is 35, and 768 - (409 -
    // 35) gives 394.
    const Case cases[] = {
        {"camera moves",
         [](engine::Layer&, engine::Transform& c, engine::Transform&) { c.setLoc(240, 100); },
         {492, 384}},
        {"its parent moves",
         [](engine::Layer&, engine::Transform&, engine::Transform& r) { r.setLoc(0, 40); },
         {512, 394}},
        {"parallax",
         [](engine::Layer& l, engine::Transform&, engine::Transform&) { l.setParallax(1, 0.25); },
         {412, 384}},
        {"new camera",
         [](engine::Layer& l, engine::Transform&, engine::Transform&) {
             auto other = std::make_shared<engine::Transform>();
             other->setLoc(0, 0);
             l.setCamera(other);
         },
         {612, 359}},
    };
    for (const Case& c : cases) {
        auto rig = std::make_shared<engine::Transform>();
        auto camera = std::make_shared<engine::Transform>();
        camera->setParent(rig);
        camera->setLoc(200, 100);
        engine::Layer layer;
        layer.setViewport(&viewport);
        layer.setCamera(camera);
        layer.setParallax(0.5, 0.25);
        // This first mapping makes the layer compute its matrix; without it, one kept past the
        // change could not be noticed.
        ASSERT_EQ(layer.worldToWnd(Vec2{612, 409}), (Vec2{512, 384})) << c.change;
        c.apply(layer, *camera, *rig);
        EXPECT_EQ(layer.worldToWnd(Vec2{612, 409}), c.wnd) << c.change;
        EXPECT_EQ(layer.wndToWorld(c.wnd), (Vec2{612, 409})) << c.change;
    }
}

TEST(LayerTest, DrawAppliesTheViewMatrix) {
    engine::Viewport viewport;
    viewport.setSize(100, 100);
    viewport.setScale(100, 100);
    auto camera = std::make_shared<engine::Transform>();
    camera->setLoc(10, 0);
    engine::Layer layer;
    layer.setViewport(&viewport);
    layer.setCamera(camera);
    layer.insertProp(square("a", 10, 0, 1));
    RecordingTarget target;
    layer.draw(target);
    EXPECT_EQ(target.viewport(), &viewport);
    ASSERT_EQ(target.draws.size(), 1u);
    // Corner 3 is the lower-left one, at (10, 0) in the world; the view takes off the camera's 10
    // units.
    EXPECT_EQ(target.view().apply(target.draws[0].vertices[3].pos), (Vec2{0, 0}));
}
