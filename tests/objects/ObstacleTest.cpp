#include <string>
#include <vector>

#include "config/Config.h"
#include "game/AchTracker.h"
#include "game/GameController.h"
#include "game/Skier.h"
#include "game/objects/SwipeObstacle.h"
#include "game/objects/TapObstacle.h"
#include "tests/objects/ObjectsFixture.h"

namespace {

bool among(const std::string& key, const std::vector<std::string>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct ObstacleTest : ObjectsFixture {};

}  // namespace

TEST_F(ObstacleTest, ABoxTakesTwoTapsCrackingOnTheFirst) {
    auto box = add<TapObstacle>("boxes2");
    EXPECT_EQ(animation(*box), "stay");  // "idle2", the full-tap state, until it starts
    box->start();
    EXPECT_EQ(box->tapsLeft(), 2);

    tap(*box, 1);
    EXPECT_TRUE(box->active);
    EXPECT_EQ(box->tapsLeft(), 1);
    EXPECT_EQ(animation(*box), "crack");                         // "disable_good2"
    EXPECT_EQ(played(), (std::vector<std::string>{"boxHit2"}));  // the partial sound
    playOut(*box);
    EXPECT_EQ(animation(*box), "stay_cracked");  // back to the loop of "idle1"
    EXPECT_TRUE(box->animationLooping);
    // The cracked pieces are drawables made after the start; they take touches too.
    std::vector<engine::Vec2> shown = pointsOver(*box);
    ASSERT_GT(shown.size(), box->skeleton->data->slots().size() / 2);
    for (engine::Vec2 p : shown) EXPECT_GE(hits(*box, p), 1) << p.x << "," << p.y;

    tap(*box, 2);
    EXPECT_FALSE(box->active);
    EXPECT_FALSE(box->idle);
    EXPECT_EQ(animation(*box), "good");  // "disable_good1"
    auto sounds = played();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(among(sounds[0], {"boxHit1", "boxHit2"}));
    EXPECT_EQ(rules().destroyed().at("BOXES"), 1);
    ASSERT_NE(gc().achTracker(), nullptr);
    EXPECT_EQ(gc().achTracker()->getValue("disabled_obstacle"), 1);
    EXPECT_EQ(gc().achTracker()->getValue("disabled_boxes2"), 1);
    EXPECT_EQ(gc().achTracker()->getValue("disabled_boxes1"), 0);

    // Played out, it rests on the last frame of "good" and counts nothing more.
    playOut(*box);
    EXPECT_EQ(animation(*box), "good");
    played();  // the menu's own sounds of those frames
    box->handleTouch(std::make_shared<Touch>(3, engine::Vec2{0, 0}, Touch::TOUCH_DOWN));
    EXPECT_EQ(box->taps, 3);
    EXPECT_EQ(rules().destroyed().at("BOXES"), 1);
    EXPECT_EQ(played(), std::vector<std::string>{});
}

TEST_F(ObstacleTest, OneFingerCountsOnceHoweverManyPropsItCoversTwoFingersTwice) {
    auto box = add<TapObstacle>("boxes1");
    box->start();
    auto twice = pointHitting(*box, 2);
    ASSERT_TRUE(twice.has_value()) << "no point covers two of the box's props";

    auto finger = down(*twice, 1);  // the layer hands this record over once per prop
    EXPECT_EQ(box->taps, 1);
    EXPECT_TRUE(box->active);
    move(finger, *twice + engine::Vec2{1, 1});
    up(finger);
    EXPECT_EQ(box->taps, 1);

    // Two fingers landing in the same frame are two taps.
    down(*twice, 2);
    down(*twice, 3);
    EXPECT_EQ(box->taps, 3);
    EXPECT_FALSE(box->active);
    EXPECT_EQ(rules().destroyed().at("BOXES"), 1);
}

TEST_F(ObstacleTest, AnIceCubeGoesWithOneTap) {
    auto ice = add<TapObstacle>("ice3");
    ice->start();
    tap(*ice);
    EXPECT_FALSE(ice->active);
    EXPECT_EQ(animation(*ice), "good");  // "disable_good1"
    auto sounds = played();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(among(sounds[0], *config.game.objects.at("ice3").sounds.disable_good));
    EXPECT_EQ(rules().destroyed().at("ICE CUBES"), 1);
}

TEST_F(ObstacleTest, TheSkierRunningIntoABoxShowsTheTapsStillMissing) {
    struct Case {
        int tapsFirst;
        std::string animation;
    };
    for (const Case& c : std::vector<Case>{{0, "bad"}, {1, "bad_cracked"}}) {
        SCOPED_TRACE(c.tapsFirst);
        auto box = add<TapObstacle>("boxes3", 700 + 1000 * c.tapsFirst);
        box->start();
        for (int i = 0; i < c.tapsFirst; ++i) tap(*box, 10 + i);
        played();
        box->disable(false);
        EXPECT_FALSE(box->active);
        EXPECT_EQ(animation(*box), c.animation);  // "disable_bad2", then "disable_bad1"
        auto sounds = played();
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_TRUE(among(sounds[0], {"shi", "hm", "hey", "ew"}));
        EXPECT_EQ(sounds[1], "boxHit1");
        EXPECT_TRUE(rules().destroyed().empty());
        EXPECT_EQ(gc().achTracker()->getValue("disabled_obstacle"), 0);
        // A second hit is ignored.
        box->disable(false);
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(ObstacleTest, HitsInGodmodeAreSilentUnlessDebug) {
    ASSERT_NE(gc().skier(), nullptr);
    gc().skier()->godmode = true;
    bool savedDebug = DEBUG;
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        DEBUG = debug;
        auto barrier = add<SwipeObstacle>("schlagbaum", debug ? 1700 : 700);
        barrier->start();
        barrier->disable(false);
        EXPECT_EQ(animation(*barrier), "bad");
        auto sounds = played();
        if (debug) {
            ASSERT_EQ(sounds.size(), 2u);
            EXPECT_TRUE(among(sounds[1], {"shlagb1", "shlagb2"}));
        } else {
            EXPECT_TRUE(sounds.empty());
        }
    }
    DEBUG = savedDebug;
    gc().skier()->godmode = false;
}

TEST_F(ObstacleTest, ASkeletonObstacleIgnoresTouchesUntilStarted) {
    auto box = add<TapObstacle>("boxes1");
    std::vector<engine::Vec2> over = pointsOver(*box);
    ASSERT_FALSE(over.empty());
    for (engine::Vec2 p : over) EXPECT_EQ(hits(*box, p), 0);
    down(over.front());
    EXPECT_EQ(box->taps, 0);
    box->start();
    EXPECT_TRUE(pointHitting(*box).has_value());
    tap(*box);
    EXPECT_EQ(box->taps, 1);
}

TEST_F(ObstacleTest, ASwipeClearsOnlyBeyondTheDistanceInAnAllowedDirection) {
    // Screen y grows downwards: "down" wants an offset y above the limit.
    double limit = config.size.unpack(config.game.objects.at("fence").distance.value());
    struct Case {
        std::string kind;
        engine::Vec2 swipe;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {"fence", {0, -1000}, false},        // upwards, however long
        {"fence", {0, limit}, false},        // exactly the distance is not enough
        {"fence", {0, limit + 1}, true},     //
        {"fence", {limit + 50, 0}, false},   // sideways
        {"washer", {0, limit + 1}, true},    //
        {"schlagbaum", {0, -limit}, false},  // "up": below minus the limit
        {"schlagbaum", {0, -limit - 1}, true}, {"barrel1", {-limit - 1, 0}, true},  // "left" and "right"
        {"barrel2", {limit + 1, 0}, true},     {"barrel2", {0, limit + 100}, false},
    };
    double x = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.swipe.x) + "," + std::to_string(c.swipe.y));
        auto obstacle = add<SwipeObstacle>(c.kind, x += 1500);
        obstacle->start();
        // A move the layer found over the obstacle; the finger came down beside it.
        auto finger = std::make_shared<Touch>(1, engine::Vec2{0, 0}, Touch::TOUCH_DOWN);
        finger->update(Touch::TOUCH_MOVE, c.swipe, 1);
        obstacle->handleTouch(finger);
        EXPECT_EQ(!obstacle->active, c.cleared);
        EXPECT_EQ(obstacle->taps, 0);
    }

    // Through the layer: the moves that land on the fence are tested, each on its own.
    auto fence = add<SwipeObstacle>("fence", x += 1500);
    fence->start();
    auto at = pointHitting(*fence);
    ASSERT_TRUE(at.has_value());
    auto finger = down(*at);
    move(finger, *at + engine::Vec2{0, limit / 2});
    EXPECT_TRUE(fence->active);
    engine::Vec2 end = *at + engine::Vec2{0, limit + 2};
    ASSERT_GT(hits(*fence, end), 0);
    move(finger, end);
    EXPECT_FALSE(fence->active);
    EXPECT_EQ(fence->taps, 1);
}

TEST_F(ObstacleTest, ClearingAnObstacleHidesOnlyTheTutorialCardOfItsClass) {
    struct Card : TutorialTouchReceiver {
        bool handleTouch(const TouchPtr&) override { return false; }
        bool displayed() const override { return shown; }
        double displayedTime() const override { return 0; }
        std::optional<std::string> ftueClass() const override { return "box"; }
        void hideFtue() override { shown = false; }
        void showFtue(const std::string&, std::optional<engine::Vec2>) override {}
        bool shown = true;
    } card;
    gc().touchRoute().tutorial = &card;
    auto ice = add<TapObstacle>("ice1", 700);
    auto box = add<TapObstacle>("boxes1", 2000);
    ice->start();
    box->start();
    ice->disable(true);
    EXPECT_TRUE(card.shown);
    box->disable(false);  // a hit hides nothing
    EXPECT_TRUE(card.shown);
    auto second = add<TapObstacle>("boxes2", 3000);
    second->start();
    second->disable(true);
    EXPECT_FALSE(card.shown);
    gc().touchRoute().tutorial = nullptr;
}

TEST_F(ObstacleTest, OnlyTheFirstObstaclesOfAFamilyCarryAnArrow) {
    world->ftueHintsLimit = 3;
    // barrel1 and barrel2 are both "BARRELS".
    std::vector<std::string> barrels = {"barrel1", "barrel2", "barrel2", "barrel1"};
    std::vector<std::shared_ptr<Obstacle>> built;
    double x = 0;
    for (const std::string& kind : barrels) built.push_back(add<Obstacle>(kind, x += 1000));
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        bool arrow = i < 3;
        EXPECT_EQ(built[i]->hintDisplayed, arrow);
        EXPECT_EQ(built[i]->arrowProp != nullptr, arrow);
    }
    EXPECT_EQ(world->ftueHintsShown.at("BARRELS"), 3);
    // The arrow rides on its obstacle, with the picture of the class's gesture.
    auto arrow = built[0]->arrowProp;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->parent(), built[0]->prop);
    EXPECT_EQ(arrow->layer(), parallax->layer.get());
    const FtueHint& left = config.game.ftue.hints.at("left");
    EXPECT_EQ(arrow->loc(), config.size.unpack(left.offset));

    // Another family counts on its own; a limit of one gives each family one arrow.
    world->ftueHintsLimit = 1;
    auto fence = add<Obstacle>("fence", x += 1000);
    auto fence2 = add<Obstacle>("fence", x += 1000);
    EXPECT_TRUE(fence->hintDisplayed);
    EXPECT_FALSE(fence2->hintDisplayed);

    // The arrow goes when the obstacle is cleared or stopped.
    built[0]->disable(true);
    EXPECT_EQ(built[0]->arrowProp, nullptr);
    EXPECT_EQ(arrow->layer(), nullptr);
    auto fenceArrow = fence->arrowProp;
    fence->stop();
    EXPECT_EQ(fenceArrow->layer(), nullptr);
}
