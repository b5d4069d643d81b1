/*
 * Puts the skier through hits, regeneration, changes of outfit, chasers, rocket, coach and magnet
 * in a real game, and reads the outcome from his fields, his animations and his skeleton's slots.
 * The fixture stops at the menu; a test that needs a run calls run(), which starts one and plays
 * its first frame. Hits are made by handing an obstacle to onObstacle, so they come at a known
 * moment. Durations are checked by counting frames, sixty to the second.
 */
#include "game/Skier.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/Chaser.h"
#include "game/skeletons/SkeletonObject.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"

namespace {

double u(double designUnits) { return config.size.unpack(designUnits); }

struct SkierTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    Skier& skier() { return *gc().skier(); }
    // The frame lets the new run take its first step, so the chasers, for one, have already moved
    // once when a test looks at them.
    void run() {
        startRun(true);
        frames(1);
    }
    // The ice is placed two screen widths from the left edge, out of view, and the test passes it
    // to onObstacle itself instead of waiting for a collision. The gameplay layer is the one with
    // show_swipe set.
    std::shared_ptr<GameObject> obstacle() {
        for (const auto& p : gc().world()->parallaxes)
            if (p->settings->show_swipe) return p->addObject("ice1", gc().world()->offset + SCREEN_WIDTH * 2, 0);
        ADD_FAILURE() << "no gameplay layer";
        return nullptr;
    }
    // An empty name means that no animation is current.
    std::string playing() {
        const auto* current = skier().skierAnimationState->current;
        return current ? current->name : "";
    }
    // Whether a skeleton slot is hidden the way the hats and medals hide them.
    static bool hidden(spine::Skeleton& skeleton, const std::string& slot) {
        // Hiding leaves two marks that must agree: the slot's name on the skeleton's list, and a
        // colour override with alpha 0 on its drawable. A slot without a drawable has the list
        // alone to go by.
        bool listed = std::count(skeleton.hideSlots.begin(), skeleton.hideSlots.end(), slot) > 0;
        auto drawable = skeleton.propsBySlot.find(slot);
        if (drawable == skeleton.propsBySlot.end()) return listed;
        bool transparent = drawable->second->colorOverride && drawable->second->prop->color().a == 0;
        EXPECT_EQ(listed, transparent) << slot << ": the list and the drawable agree";
        return transparent;
    }
};

// The hit that takes the last life still plays the stumble. With three lives they go 2, 1, 0, and
// the fourth hit brings the fall.
TEST_F(SkierTest, HitsTakeWholeLivesAndTheLastHitEndsThem) {
    for (bool extra : {false, true}) {
        SCOPED_TRACE(extra ? "with extra_life" : "three lives");
        // Added before the run starts, so that he sets out with the fourth life.
        if (extra) gc().player()->addUpgrade("extra_life");
        run();
        int max = extra ? 4 : 3;
        EXPECT_EQ(skier().maxLives(), max);
        EXPECT_EQ(skier().lives, max);
        auto ice = obstacle();
        for (int hit = 1; hit <= max; ++hit) {
            skier().onObstacle(*ice);
            EXPECT_EQ(skier().lives, max - hit);
            // Each lost life moves the chasers' place forward by 500 units divided by the maximum:
            // about 166.7 with three lives, 125 with four. Setting the offset back by the same
            // amount lets them close the gap gradually instead of jumping. The offset is set, not
            // summed, so it reads the same after each hit.
            EXPECT_NEAR(skier().chasersOffset, -u(500) / max, 1e-9) << "a step back for the step forward";
            EXPECT_EQ(playing(), "stumble");
        }
        skier().onObstacle(*ice);
        EXPECT_EQ(skier().lives, 0);
        EXPECT_EQ(playing(), "death") << "the hit after the last life";
    }
}

// The fraction goes along with the life: 2.6 counts as 2 whole lives and becomes 1. With less than
// one whole life, such as 0.5, the hit is fatal even in godmode. With a whole life left godmode
// keeps lives, offset and animation as they were.
TEST_F(SkierTest, AHitDropsToTheWholeLifeBelowAndGodmodeTakesNothing) {
    run();
    auto ice = obstacle();
    skier().lives = 2.6;
    skier().onObstacle(*ice);
    EXPECT_EQ(skier().lives, 1);

    frames(120);
    EXPECT_EQ(playing(), "ski_running") << "the stumble gives way to running";
    skier().godmode = true;
    // A marker value: a hit that counted would overwrite it.
    skier().chasersOffset = -7;
    skier().onObstacle(*ice);
    EXPECT_EQ(skier().lives, 1);
    EXPECT_EQ(skier().chasersOffset, -7);
    EXPECT_EQ(playing(), "ski_running");
    skier().lives = 0.5;
    skier().onObstacle(*ice);
    EXPECT_EQ(skier().lives, 0) << "godmode does not save the last life";
    EXPECT_EQ(playing(), "death");
}

TEST_F(SkierTest, TheFallLiesStillBeforeItEnds) {
    run();
    skier().lives = 0;
    skier().onObstacle(*obstacle());
    const auto* death = skier().skierAnimationState->current;
    ASSERT_NE(death, nullptr);
    // The idle pose takes over 0.2 s before the fall's full length. A fall of 1.7 s, for example,
    // would need 1.5 * 60 = 90 frames, and one more for the change to show.
    frames(static_cast<long long>(std::ceil((death->duration - 0.2) * 60)) + 1);
    EXPECT_EQ(playing(), "death_idle");
    EXPECT_TRUE(skier().skierAnimationState->currentLoop);
}

// A life takes 20 s, or 1200 frames, to grow back. From 2 lives another 1500 frames would make
// 3.25, which the maximum cuts to 3. addLife meets the same limit, 2.5 + 1 giving 3, and below it
// keeps the fraction.
TEST_F(SkierTest, LivesComeBackWithTheRestoreUpgradeOnly) {
    run();
    skier().godmode = true;  // the track's obstacles take none meanwhile
    skier().lives = 1;
    frames(1200);
    EXPECT_EQ(skier().lives, 1) << "no upgrade";
    gc().player()->addUpgrade("life_restore");
    frames(1200);  // 20 s
    EXPECT_NEAR(skier().lives, 2, 1e-9);
    frames(1500);
    EXPECT_EQ(skier().lives, 3) << "never above the maximum";
    skier().lives = 2.5;
    skier().addLife();
    EXPECT_EQ(skier().lives, 3);
    skier().lives = 0.25;
    skier().addLife();
    EXPECT_EQ(skier().lives, 1.25);
}

TEST_F(SkierTest, APausingScreenHoldsBrekHisChasersAndHisRegeneration) {
    run();
    skier().godmode = true;
    gc().player()->addUpgrade("life_restore");
    skier().lives = 1;
    gc().presentScreen("PauseScreen");
    // Two frames let the hold take effect before the times to compare are noted.
    frames(2);
    double time = skier().skierAnimationState->currentTime;
    double chaserTime = skier().chasers[0]->elapsedTime;
    // Ten seconds, which would add half a life if the regeneration still ran.
    frames(600);
    EXPECT_EQ(skier().lives, 1);
    EXPECT_EQ(skier().skierAnimationState->currentTime, time);
    EXPECT_FALSE(skier().chasers[0]->running);
    EXPECT_EQ(skier().chasers[0]->elapsedTime, chaserTime);
    gc().answerRequestedScreen();
    gc().presentScreen("EnergyScreen");
    frames(60);
    // One second at a life per 20 s adds 1 / 20 = 0.05.
    EXPECT_NEAR(skier().lives, 1.05, 1e-9) << "the energy offer does not hold him";
    EXPECT_GT(skier().skierAnimationState->currentTime, time);
    gc().answerRequestedScreen();
}

TEST_F(SkierTest, TheHatShowsItsSlotsAndHidesEveryOther) {
    run();
    std::set<std::string> worn;
    // Hats are drawn at random, so thirty draws give each of the three a chance to turn up.
    for (int i = 0; i < 30; ++i) {
        skier().selectHat();
        ASSERT_TRUE(skier().hat);
        worn.insert(*skier().hat);
        frames(1);
        int slots = 0;
        for (const auto& [hat, group] : config.game.skier.hats.slots)
            for (const auto& slot : group) {
                EXPECT_EQ(hidden(*skier().skierSkeleton, slot), hat != *skier().hat) << hat << " " << slot;
                ++slots;
            }
        // A hat may own several slots, and the count shows that the loops above really went
        // through the seven of them.
        EXPECT_EQ(slots, 7);
    }
    EXPECT_EQ(worn, (std::set<std::string>{"hat1", "hat2", "hat3"})) << "only the custom hats, all of them";
}

// The medals add up from case to case: by the last one all three are won and gold has to come out
// on top. setSkin is the call that refreshes the medal there, so changing the skin must pick up a
// newly won one.
TEST_F(SkierTest, TheMedalIsTheBestWonAndNoneHidesTheRibbon) {
    run();
    spine::Skeleton& skeleton = *skier().skierSkeleton;
    skier().setupMedal();
    EXPECT_FALSE(skier().medal);
    EXPECT_TRUE(hidden(skeleton, "medals"));
    EXPECT_TRUE(hidden(skeleton, "ribbon"));
    struct Case {
        const char* won;
        const char* worn;
    } cases[] = {{"bronze", "bronze"}, {"silver", "silver"}, {"gold", "gold"}};
    for (const Case& c : cases) {
        gc().achTracker()->reportProgress(c.won, 100);
        skier().setSkin("sochi");
        EXPECT_EQ(skier().medal, c.worn);
        EXPECT_FALSE(hidden(skeleton, "medals")) << c.won;
        EXPECT_FALSE(hidden(skeleton, "ribbon")) << c.won;
        spine::Slot* slot = skeleton.findSlot("medals");
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(slot->attachment, nullptr);
        EXPECT_EQ(slot->attachment, skeleton.getAttachment("medals", std::string("Medal/") + c.worn + "_medal"));
    }
}

// The first chaser is fixed as the old bear. The other two are drawn without repeats from a pool
// that holds the bear as well, so a trio can have two bears but not three.
TEST_F(SkierTest, ChaserDrawsKeepTheBearAndMayRepeatIt) {
    std::map<std::string, int> seen;
    int twoBears = 0;
    for (int run = 0; run < 300; ++run) {
        skier().newChasers();
        const auto& kinds = skier().chaserTypes;
        ASSERT_EQ(kinds.size(), 3u);
        EXPECT_EQ(kinds[0], "bear_old");
        std::set<std::string> drawn(kinds.begin() + 1, kinds.end());
        EXPECT_EQ(drawn.size(), 2u) << "a drawn kind leaves the pool";
        for (const auto& kind : kinds) {
            EXPECT_TRUE(config.game.skier.chaser_types.count(kind)) << kind;
            ++seen[kind];
        }
        // The comparison comes before the addition, so this adds 1 for a trio with two bears and 0
        // otherwise.
        twoBears += std::count(kinds.begin(), kinds.end(), "bear_old") == 2;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GT(twoBears, 0) << "the bear is in the pool too";
    EXPECT_LT(twoBears, 300);
}

// The chasers start 1000 units back and gain 700 a second. After 60 frames they are at -300, and
// frame 86 carries them past 0 to about 3. They stay where that step lands instead of snapping to
// 0, so the check allows up to one step, 700 / 60 or about 11.7 units.
TEST_F(SkierTest, ChasersRunInFromBehindAndCloseInPerLostLife) {
    EXPECT_FALSE(skier().chasersVisible) << "none in the menu";
    run();
    ASSERT_TRUE(skier().chasersVisible);
    ASSERT_EQ(skier().chasers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(skier().chasers[i]->kind, skier().chaserTypes[i]);
    EXPECT_NEAR(skier().chasersOffset, u(-1000) + u(700) / 60, 1e-9) << "one frame after entering";
    frames(59);
    EXPECT_NEAR(skier().chasersOffset, u(-1000) + u(700), 1e-9);
    frames(60);
    EXPECT_GE(skier().chasersOffset, 0);
    EXPECT_LT(skier().chasersOffset, u(700) / 60);
    // Removes that overshoot, so that it does not enter the positions compared below.
    skier().chasersOffset = 0;
    auto& chaser = *skier().chasers[0];
    const auto& type = config.game.skier.chaser_types.at(chaser.kind);
    // No frame runs between the two placements, so elapsedTime and with it the sway stay the same.
    // With three lives the last term is 0; with none it is the full 500 units.
    for (double lives : {3.0, 0.0}) {
        skier().lives = lives;
        skier().positionChasers();
        double bob = u(type.variation->amplitude) *
                     std::sin(type.variation->phase + chaser.elapsedTime * type.variation->frequency);
        EXPECT_NEAR(chaser.skeleton->prop->loc().x, u(1000) + u(type.offset.x) + bob + u(500) * (3 - lives) / 3, 1e-9)
            << lives;
    }
    gc().switchMode("menu");
    EXPECT_FALSE(skier().chasersVisible);
    EXPECT_TRUE(skier().chasers.empty());
    EXPECT_EQ(chaser.skeleton, nullptr);
}

TEST_F(SkierTest, TheRocketReplacesBrekAndLandsThreeSecondsAfterItsExit) {
    run();
    skier().godmode = true;
    skier().ffwdStart();
    ASSERT_TRUE(skier().ffwdMode);
    auto rocket = skier().skierSkeleton;
    EXPECT_FALSE(skier().chasersVisible);
    skier().ffwdStart();
    EXPECT_EQ(skier().skierSkeleton, rocket) << "built on the first call only";
    skier().reset();
    EXPECT_FALSE(skier().chasersVisible) << "never during the rocket";
    skier().ffwdStop();
    EXPECT_TRUE(skier().stoppingFfwd);
    EXPECT_EQ(playing(), "disappear");
    // The exit takes 180 frames: after 178 he is still on the rocket, after 181 he is back on
    // skis, on a newly built skeleton that must wear the current skin.
    frames(178);
    EXPECT_TRUE(skier().ffwdMode);
    EXPECT_FALSE(skier().chasersVisible);
    frames(3);
    EXPECT_FALSE(skier().ffwdMode);
    EXPECT_NE(skier().skierSkeleton, rocket);
    EXPECT_EQ(playing(), "ski_running");
    EXPECT_TRUE(skier().chasersVisible);
    // The chasers may have moved already, so the tolerance is two frames of their approach.
    EXPECT_NEAR(skier().chasersOffset, u(-1000), u(700) / 30) << "they enter from the hidden offset";
    EXPECT_EQ(skier().skierSkeleton->skin, skier().skierSkeleton->data->findSkin(*skier().skin));
}

// ffwdStart by itself brings no godmode, so the life goes from 3 to 2, but the stumble is left
// out.
TEST_F(SkierTest, AHitOnTheRocketTakesTheLifeButKeepsItsRide) {
    run();
    skier().ffwdStart();
    skier().onObstacle(*obstacle());
    EXPECT_EQ(skier().lives, 2);
    EXPECT_EQ(playing(), "ski_running");
}

// Each glide takes half a second, and the 31st frame sees it finished. Hiding removes the coach
// after a full second. A show halfway through finds him still present, builds nothing new and does
// not call off the removal, which has happened by frame 31 + 30 = 61.
TEST_F(SkierTest, TheCoachGlidesInAndLeavesAfterASecond) {
    run();
    skier().showCoach();
    ASSERT_TRUE(skier().coachVisible);
    auto coach = skier().coachSkeleton;
    // The start lies off the left edge in plain pixels, while the place he glides to is in design
    // units.
    EXPECT_NEAR(coach->prop->loc().x, -300, 1e-9);
    EXPECT_NEAR(coach->prop->loc().y, u(850), 1e-9);
    frames(31);
    EXPECT_NEAR(coach->prop->loc().x, u(1300), 1e-6);
    EXPECT_GT(coach->props.size(), 0u);
    skier().hideCoach();
    frames(31);
    EXPECT_NEAR(coach->prop->loc().x, -100, 1e-6);
    skier().showCoach();
    EXPECT_EQ(skier().coachSkeleton, coach) << "still counts as shown";
    frames(30);
    EXPECT_FALSE(skier().coachVisible);
    EXPECT_EQ(skier().coachSkeleton, nullptr);
}

// The menu shows him at scale 1.2 and a run at 1. The glide is over within 19 frames, and 9 frames
// find it between the two.
TEST_F(SkierTest, TheMenuZoomGlidesOnAndOff) {
    EXPECT_NEAR(skier().skierSkeleton->prop->scl().x, 1.2, 1e-9);
    gc().switchMode("game1");
    frames(19);
    EXPECT_NEAR(skier().skierSkeleton->prop->scl().x, 1, 1e-9);
    EXPECT_NEAR(skier().skierSkeleton->prop->scl().y, 1, 1e-9);
    skier().zoomIn(true);
    frames(9);
    double half = skier().skierSkeleton->prop->scl().x;
    EXPECT_GT(half, 1);
    EXPECT_LT(half, 1.2);
    frames(10);
    EXPECT_NEAR(skier().skierSkeleton->prop->scl().x, 1.2, 1e-9);
}

// The pull moves the coin upwards for half a second and leaves its x alone. It is counted when the
// pull begins, not when it ends. Afterwards the slot gives up its overrides but stays at alpha 0,
// so the coin does not flash back into view.
TEST_F(SkierTest, TheMagnetPullsACoinUpFadingItsSlotAndCountsIt) {
    run();
    Parallax* gameplay = nullptr;
    for (const auto& p : gc().world()->parallaxes)
        if (p->settings->show_swipe) gameplay = p.get();
    ASSERT_NE(gameplay, nullptr);
    auto coin = gameplay->addObject("coin_gold", gc().world()->offset + skier().offset + u(400), 0);
    // Started first, because the lines below read its prop and its skeleton.
    coin->start();
    double x = coin->prop->loc().x;
    auto slot = coin->skeleton->propsBySlot.at("coin");
    double sucked = gc().achTracker()->getValue("suck_coin");
    skier().magnetCoin(*coin);
    EXPECT_EQ(gc().achTracker()->getValue("suck_coin"), sucked + 1);
    EXPECT_TRUE(slot->colorOverride);
    EXPECT_TRUE(slot->sclOverride);
    frames(31);
    EXPECT_NEAR(coin->prop->loc().x, x, 1e-9) << "the track brings it to the skier";
    EXPECT_NEAR(coin->prop->loc().y, u(700) + SCENE_PADDING, 1e-6);
    EXPECT_TRUE(coin->stopped);
    EXPECT_FALSE(slot->colorOverride) << "given back for the pool";
    EXPECT_FALSE(slot->sclOverride);
    EXPECT_EQ(slot->prop->color().a, 0);
}

// Shows are not counted: after two of them a single hide is enough. The hide clears the skier's
// pointer at once, while the indicator lives on to play its exit and gives up its skeleton later,
// within the 240 frames.
TEST_F(SkierTest, ASecondMagnetReplaysTheAppearanceAndTheLastHideLetsItGo) {
    run();
    skier().showMagnet();
    auto indicator = skier().magnetObject;
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->animationState->current->name, "appear");
    EXPECT_NEAR(indicator->skeleton->prop->loc().x, u(800), 1e-9);
    frames(120);
    EXPECT_EQ(indicator->animationState->current->name, "levitation");
    skier().showMagnet();
    EXPECT_EQ(skier().magnetObject, indicator);
    EXPECT_EQ(indicator->animationState->current->name, "appear");
    skier().hideMagnet();
    EXPECT_EQ(skier().magnetObject, nullptr);
    EXPECT_EQ(indicator->animationState->current->name, "disappear");
    frames(240);
    EXPECT_EQ(indicator->skeleton, nullptr) << "destroyed once it has gone";
}

TEST_F(SkierTest, EverySkinDressesBothSkeletonsAndKeepsTheHat) {
    run();
    skier().godmode = true;
    for (bool rocket : {false, true}) {
        // The rocket is started once and carries on through the three skins, so the same checks
        // run on both skeletons.
        if (rocket) skier().ffwdStart();
        for (const char* skin : {"finland", "colombia", "sochi"}) {
            SCOPED_TRACE(std::string(skin) + (rocket ? " on the rocket" : ""));
            skier().setSkin(skin);
            spine::Skeleton& skeleton = *skier().skierSkeleton;
            EXPECT_EQ(skeleton.skin, skeleton.data->findSkin(skin));
            frames(1);
            for (const auto& slot : config.game.skier.hats.slots.at(*skier().hat))
                EXPECT_FALSE(hidden(skeleton, slot)) << slot;
        }
    }
}

}  // namespace
