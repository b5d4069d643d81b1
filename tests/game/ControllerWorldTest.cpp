/*
 * Takes the game controller from the menu's demo world into runs and checks what the world, its
 * layers and the run rules do there. Most of the rule tests switch to a fresh run, place objects
 * at exact spots on the gameplay layer and call a single check by hand, so no frame moves the
 * world between placing and checking. The tests of scrolling, taps and object starts run real
 * frames instead. A new run replaces the world, so the helpers ask the controller for it at each
 * call and a reference taken earlier must not be reused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/DialogController.h"
#include "game/Ftue.h"
#include "game/Hud.h"
#include "game/Menu.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {

double u(double designUnits) { return config.size.unpack(designUnits); }

struct ControllerWorldTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    World& world() { return *gc().world(); }
    Skier& skier() { return *gc().skier(); }
    // Finds the layer by its swipe setting, not by its place in the list. It throws when there is
    // none, since a reference can't be empty. The result belongs to the present world, whose
    // layers are dropped when it is stopped.
    Parallax& gameplay() {
        for (const auto& p : world().parallaxes)
            if (p->settings->show_swipe) return *p;
        throw std::runtime_error("no gameplay layer");
    }
};

TEST_F(ControllerWorldTest, MenuScrollsADemoWorldAndEachRunBuildsItsOwn) {
    ASSERT_NE(gc().world(), nullptr);
    EXPECT_TRUE(world().demo);
    EXPECT_FALSE(world().activeObjects);
    EXPECT_EQ(world().env, "finland");
    double before = world().offset;
    frames(60);
    EXPECT_NEAR(world().offset - before, u(1200), 1e-6) << "one second at the plain speed";
    // The demo's scrolling is not counted as distance run.
    EXPECT_EQ(rules().distance(), 0);

    // Holding the old world keeps it alive past the switch, so its stopped state can be read. It
    // also keeps its address taken, so the new world can't land on it and make the pointer
    // comparison fail.
    auto menuWorld = world().shared_from_this();
    startRun();
    EXPECT_NE(gc().world(), menuWorld.get());
    EXPECT_TRUE(menuWorld->parallaxes.empty()) << "the old world was stopped";
    EXPECT_EQ(menuWorld->gameController, nullptr);
    EXPECT_FALSE(world().demo);
    EXPECT_TRUE(world().activeObjects);
    frames(30);
    EXPECT_NEAR(rules().distance(), world().offset, 1e-9);
    EXPECT_GT(rules().distance(), 0);

    // A forced switch starts the run again at the start of the first environment.
    auto run = world().shared_from_this();
    gc().switchMode("game1", true);
    EXPECT_NE(gc().world(), run.get());
    EXPECT_EQ(world().offset, 0);
    EXPECT_EQ(world().env, "finland");
    EXPECT_EQ(rules().distance(), 0);
}

TEST_F(ControllerWorldTest, RenderListHoldsTheWorldsLayersWithSkierAndCompetitorByOrder) {
    for (const char* mode : {"menu", "game1"}) {
        gc().switchMode(mode, true);
        // Maps each layer to its draw order, so that the table, which lists only layers, can be
        // turned back into numbers.
        std::map<const engine::Layer*, double> order;
        for (const auto& l : world().getParallaxLayers()) order[l.layer.get()] = l.order;
        order[skier().layer.get()] = Skier::ORDER;
        order[gc().competitor()->layer.get()] = gc().competitor()->order;
        // The mode's overlays come last: in a run the HUD, the tutorial and the dialogs; in the
        // menu the menu, the HUD and the dialogs.
        const auto& all = gc().renderTable();
        // The five beyond the parallaxes are the skier, the competitor and three overlays.
        ASSERT_EQ(all.size(), world().parallaxes.size() + 5) << mode;
        const bool menu = mode == std::string("menu");
        const std::vector<std::shared_ptr<engine::Layer>> overlays =
            menu ? std::vector{gc().menu()->layer(), gc().hud()->layer, gc().dialogController()->layer}
                 : std::vector{gc().hud()->layer, gc().ftue()->layer(), gc().dialogController()->layer};
        EXPECT_EQ(std::vector(all.end() - 3, all.end()), overlays) << mode;
        // The overlays have no entry in the map, so they are cut off before the orders are looked
        // up.
        std::vector table(all.begin(), all.end() - 3);
        std::vector<double> orders;
        for (size_t i = 0; i < table.size(); ++i) {
            // Checked first because the lookup below would quietly insert an order of 0 for an
            // unknown layer.
            ASSERT_TRUE(order.count(table[i].get())) << mode;
            orders.push_back(order[table[i].get()]);
        }
        EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end())) << mode;
        // The gameplay layer (99) comes just before the skier, the foreground after him.
        auto skierAt = std::find(table.begin(), table.end(), skier().layer) - table.begin();
        EXPECT_EQ(orders[skierAt - 1], 99) << mode;
        EXPECT_GT(orders.back(), 100) << mode;
    }
}

TEST_F(ControllerWorldTest, ObstaclesHitTheSkierFromThreeHundredUnitsAhead) {
    gc().switchMode("game1");
    // The places below are worked out from the skier's offset alone, which holds only while the
    // world has not scrolled.
    ASSERT_EQ(world().offset, 0);
    const double line = skier().offset + u(300);
    auto atLine = gameplay().addObject("ice1", line, 0);
    // A hundredth past the line is already out of reach, while the line itself counts as a hit.
    auto beyond = gameplay().addObject("barrel1", line + 0.01, 0);
    rules().checkSkierObstacles();
    EXPECT_FALSE(atLine->active);
    EXPECT_TRUE(beyond->active);
    EXPECT_EQ(skier().lives, 2);
    rules().checkSkierObstacles();
    EXPECT_EQ(skier().lives, 2) << "a disabled obstacle hits once";

    skier().godmode = true;
    // This one lies 200 units behind the skier (300 - 500) and is still hit. In god mode the
    // obstacle is used up but costs no life.
    auto godmodeHit = gameplay().addObject("ice2", line - u(500), 0);
    rules().checkSkierObstacles();
    EXPECT_FALSE(godmodeHit->active);
    EXPECT_EQ(skier().lives, 2);
}

TEST_F(ControllerWorldTest, MagnetPullsCoinsBetweenOneHundredAndEightHundredUnitsAhead) {
    gc().switchMode("game1");
    ASSERT_EQ(world().offset, 0);
    // Both ends belong to the range: 100 and 800 are pulled, 99 and 801 are not, and a coin
    // already passed stays.
    struct Case {
        double ahead;
        bool pulled;
    } cases[] = {{100, true}, {800, true}, {450, true}, {99, false}, {801, false}, {-50, false}};
    std::vector<std::shared_ptr<GameObject>> coins;
    for (const auto& c : cases) coins.push_back(gameplay().addObject("coin_silver", skier().offset + u(c.ahead), 0));
    // The counter is read beforehand so that only this check's coins count: those at 100, 450 and
    // 800 make the 3.
    double sucked = gc().achTracker()->getValue("suck_coin");
    rules().checkSkierCoins();
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(!coins[i]->active, cases[i].pulled) << cases[i].ahead;
    EXPECT_EQ(gc().achTracker()->getValue("suck_coin") - sucked, 3);
}

TEST_F(ControllerWorldTest, ActivatableObjectsEnterTheirLayerWhenTheSkierComesWithinReach) {
    gc().switchMode("game1");
    ASSERT_EQ(world().offset, 0);
    // Activation offset 5700: reached when anchor + 5700 lies at most 300 ahead of the skier.
    const double reach = skier().offset + u(300) - u(5700);
    // The anchor is thus 5400 units behind the skier (300 - 5700), and one placed 0.01 further on
    // is still too early.
    auto reached = gameplay().addObject("air02_xray_brek", reach, 0);
    auto notYet = gameplay().addObject("air02_xray_brek", reach + 0.01, 0);
    ASSERT_NE(reached->skeleton, nullptr);
    // The skeleton holds its layer weakly, so a null lock means it is in none; activation is what
    // puts it into the gameplay layer.
    EXPECT_EQ(reached->skeleton->layer.lock(), nullptr) << "built outside any layer";
    rules().checkObjectActivations();
    EXPECT_TRUE(reached->activated);
    EXPECT_EQ(reached->skeleton->layer.lock(), gameplay().layer);
    EXPECT_FALSE(notYet->activated);
    EXPECT_EQ(notYet->skeleton->layer.lock(), nullptr);
}

TEST_F(ControllerWorldTest, TutorialCardsOpenForUnseenClassesWithinReach) {
    // Stands in for the tutorial and records each request to show a card. It reports no card as
    // open, so none appears to be in the way.
    struct Card : TutorialTouchReceiver {
        bool handleTouch(const TouchPtr&) override { return false; }
        bool displayed() const override { return false; }
        double displayedTime() const override { return 0; }
        std::optional<std::string> ftueClass() const override { return std::nullopt; }
        void hideFtue() override {}
        void showFtue(const std::string& ftueClass, std::optional<engine::Vec2> point) override {
            shown.push_back({ftueClass, point});
        }
        std::vector<std::pair<std::string, std::optional<engine::Vec2>>> shown;
    } card;
    gc().switchMode("game1");
    gc().touchRoute().tutorial = &card;
    ASSERT_EQ(world().offset, 0);
    // Marks the class as seen, so the barrel placed below, though well within reach, must not open
    // a card.
    gc().player()->addFtue("barrel");
    // Reach: ahead of the left edge and at most the screen less 450 units from it.
    const double reach = SCREEN_WIDTH - u(450);
    auto atReach = gameplay().addObject("ice1", reach, 0);            // class "ice"
    gameplay().addObject("boxes1", reach + 0.01, 0);                  // "box", too far
    // The left edge itself is outside the range, unlike the far end, where the ice still counts.
    gameplay().addObject("boxes2", 0, 0);                             // on the left edge
    gameplay().addObject("barrel1", reach / 2, 0);                    // seen already
    auto cleared = gameplay().addObject("schlagbaum", reach / 3, 0);  // not active
    cleared->disable(true);
    rules().checkObjectFTUE();
    ASSERT_EQ(card.shown.size(), 1u);
    EXPECT_EQ(card.shown[0].first, "ice");
    ASSERT_TRUE(card.shown[0].second);
    // The card points at the object in window coordinates, so its place on the layer is converted
    // before comparing.
    engine::Vec2 expected = gameplay().layer->worldToWnd(atReach->prop->loc());
    EXPECT_EQ(*card.shown[0].second, expected);

    skier().godmode = true;
    rules().checkObjectFTUE();
    EXPECT_EQ(card.shown.size(), 1u) << "nothing in god mode";
    // The route points at a local object that ends with this test, while the game lives on into
    // the fixture's teardown.
    gc().touchRoute().tutorial = nullptr;
}

TEST_F(ControllerWorldTest, ATapInARunReachesTheObjectUnderTheFinger) {
    startRun();
    // At 1500 units the ice is far beyond the 300 at which obstacles hit, so if it goes inactive
    // with all three lives left, the tap did it.
    auto ice = gameplay().addObject("ice1", world().offset + u(1500), 0);
    ice->start();
    frames(1);
    engine::Vec2 at = gameplay().layer->worldToWnd(ice->prop->worldLoc() + engine::Vec2{0, u(60)});
    game->touches().onTouch(Touch::TOUCH_DOWN, 1, at, 1);
    frames(1);
    game->touches().onTouch(Touch::TOUCH_UP, 1, at, 1);
    EXPECT_FALSE(ice->active);
    EXPECT_EQ(skier().lives, 3);
}

TEST_F(ControllerWorldTest, ObjectsAreStartedBeforeTheyComeIntoView) {
    gc().switchMode("game1");
    frames(600);
    size_t checked = 0;
    for (const auto& p : world().parallaxes) {
        // Each layer scrolls at its own share of the world's offset: with a multiplier of 0.5, an
        // offset of 1000 moves its right edge by 500.
        double m = p->settings->multiplier;
        double right = world().offset * m + SCREEN_WIDTH;
        for (const auto& o : p->objects) {
            // Art shifted left of its anchor comes into view sooner, so a negative offset is
            // added; a shift to the right is ignored.
            if (o->pos.x + std::min(0.0, u(o->settings.offset.x)) > right + u(300)) continue;
            // An object that has already been stopped had its start too, so it passes as well.
            EXPECT_TRUE(o->running || o->stopped) << o->type;
            ++checked;
        }
    }
    // Guards against a pass in which the loop skipped nearly everything.
    EXPECT_GT(checked, 20u);
}

// After a halt the run takes up its full speed at once; the objects that it brings within the
// margin before the next check must already have been started.
TEST_F(ControllerWorldTest, ObjectsAreStartedInTimeWhenARunResumesAtSpeed) {
    startRun();
    rules().setDistance(2000 * config.size.unpack(config.game.metrics.meterInUnits));
    frames(30);
    gc().pause();
    frames(25);
    double margin = u(config.game.metrics.activate_objects_ahead);
    double right = world().offset + SCREEN_WIDTH;
    std::vector<std::shared_ptr<GameObject>> placed;
    // The first object lies 4 units beyond the margin and the rest follow every 4 up to 160, so
    // that as the run picks up, each stretch it covers there brings new ones inside.
    for (int k = 1; k <= 40; ++k) placed.push_back(gameplay().addObject("ice1", right + margin + 4 * k, 0));
    frames(11);
    closeScreens();
    size_t checked = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // Taken anew after each frame, since the margin moves on with the world. An object inside
        // it must be running by the end of that same frame.
        double edge = world().offset + SCREEN_WIDTH + margin;
        for (const auto& o : placed) {
            if (o->pos.x + std::min(0.0, u(o->settings.offset.x)) > edge) continue;
            EXPECT_TRUE(o->running) << "frame " << i << ", " << o->pos.x - edge;
            ++checked;
        }
    }
    // An object counts again in each frame it spends inside the margin, so 40 of them can pass 100
    // checks.
    EXPECT_GT(checked, 100u);
}

}  // namespace
