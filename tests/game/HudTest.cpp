/*
 * Checks the HUD inside a whole game that the fixture has advanced to the menu. The tests set
 * state directly (lives, run distance, player values), call update or updateMedals or let frames
 * pass, and then read the props, decks and strings back from gameHud. Most of them start a run
 * first, because in the menu's demo world update changes nothing and the elements stay hidden.
 * Played sounds collect in one list that taking empties, so a test that counts sounds clears it
 * beforehand.
 */
#include "game/Hud.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/GameConstants.h"
#include "config/Screen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextBox.h"
#include "game/AchTracker.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/skeletons/AchievementToast.h"
#include "game/skeletons/HudMedal.h"
#include "services/AtlasDeck.h"
#include "services/AudioService.h"
#include "skeleton/Skeleton.h"
#include "tests/game/GameFixture.h"
#include "touches/TouchController.h"

namespace {

// Scales a length from the layout's design units to the units props are placed in, so expectations
// can use the layout's own numbers.
double u(double designUnits) { return config.size.unpack(designUnits); }

struct HudTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
    }
    Hud& hud() { return *gc().hud(); }
    Hud::Element& element(const std::string& key) { return hud().gameHud.at(key); }
    // The cast is unchecked, so the key must name an element whose prop is a TextBox; with a
    // heart's key the behaviour would be undefined.
    std::string text(const std::string& key) { return static_cast<engine::TextBox&>(*element(key).prop).string(); }
    // Starting a run makes sounds of its own. They are thrown away here so that a test sees only
    // those it causes, such as the "photo" of a medal.
    void run() {
        startRun(true);
        audioService().takePlayedSounds();
    }
};

TEST_F(HudTest, ElementsSitAtTheirCornersWithTheirPivots) {
    struct Case {
        const char* key;
        double x, y;  // design units from the anchor
        bool right;   // anchored at the top-right corner
        // In design units. The heart is 72 wide, so -36 moves its origin to its left edge: the
        // location 240 is the outline's centre 276 less 36. The -510 does the same for the bar's
        // body.
        double pivotX;
    } cases[] = {
        {"pause_icon", 120, -120, false, 0},        {"life_outline_1", 276, -115.2, false, 0},
        {"life_heart_1", 240, -117.6, false, -36},  {"life_heart_4", 456, -117.6, false, -36},
        {"distance_box", -528, -96, true, 0},       {"distance_box_shadow", -528, -105.6, true, 0},
        {"best_box_shadow", -528, -189.6, true, 0}, {"bar_body", 571.2, -115.2, false, -510},
        {"bar_left", 566.4, -115.2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& prop = *element(c.key).prop;
        // Offsets from the right corner are negative, as are all the vertical ones, because y
        // grows upwards from the bottom while the elements hang from the top.
        EXPECT_NEAR(prop.loc().x, (c.right ? SCREEN_WIDTH : 0) + u(c.x), 1e-9);
        EXPECT_NEAR(prop.loc().y, SCREEN_HEIGHT + u(c.y), 1e-9);
        EXPECT_NEAR(prop.piv().x, u(c.pivotX), 1e-9);
        EXPECT_FALSE(prop.visible()) << "hidden until a run starts";
    }
    // A heart's pivot on its left edge puts that edge where its outline's left edge is.
    auto left = [](const engine::Prop& p) { return p.worldBounds().xMin; };
    EXPECT_NEAR(left(*element("life_heart_2").prop), left(*element("life_outline_2").prop), 1e-6);
    EXPECT_NEAR(left(*element("bar_body").prop), u(571.2), 1e-6) << "the body grows rightwards from its location";
    auto& best = static_cast<engine::TextBox&>(*element("best_box").prop);
    EXPECT_EQ(best.color().a, 0.85f);
    EXPECT_EQ(best.hAlign(), engine::TextBox::HAlign::RIGHT);
    EXPECT_NEAR(best.textSize(), u(25), 1e-9);
    // The shadows are a dark rim round the glyphs, so the white texts read on white snow.
    for (const char* key : {"distance_box_shadow", "best_box_shadow"}) {
        auto& shadow = static_cast<engine::TextBox&>(*element(key).prop);
        EXPECT_GT(shadow.outline(), 0) << key;
        EXPECT_EQ(shadow.color().a, 0.85f) << key;
        EXPECT_LT(shadow.color().r + shadow.color().g + shadow.color().b, 1.0f) << key;
    }
}

TEST_F(HudTest, HeartsFillCropAndTheFourthNeedsTheUpgrade) {
    run();
    struct Case {
        double lives;
        bool upgrade;
        // A heart that the lives have reached shows 0.1 plus 0.9 of its part of a life. With 2.5
        // lives the third heart has half a life left: 0.1 + 0.9 * 0.5 = 0.55.
        double fills[4];  // horizontal scales; 0 below the lives: hidden
        bool fourthShown;
    } cases[] = {
        {3, false, {1, 1, 1, 0.1}, false}, {0, false, {0.1, 0, 0, 0}, false}, {2.5, false, {1, 1, 0.55, 0}, false},
        {3, true, {1, 1, 1, 0.1}, true},   {2, true, {1, 1, 0.1, 0}, true},   {4, true, {1, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + (c.upgrade ? " with the upgrade" : ""));
        // The upgrade is added once and never taken away, so the cases without it have to stay
        // first in the table.
        if (c.upgrade && !gc().player()->hasUpgrade("extra_life")) gc().player()->addUpgrade("extra_life");
        gc().skier()->lives = c.lives;
        hud().update();
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            auto& heart = element("life_heart_" + std::to_string(i));
            // The fourth heart follows the upgrade and not its fill: with 3 lives its scale is 0.1
            // either way, yet without the upgrade it stays hidden.
            bool shown = i == 4 ? c.fourthShown : c.fills[i - 1] > 0;
            EXPECT_EQ(heart.prop->visible(), shown);
            EXPECT_NEAR(heart.prop->scl().x, c.fills[i - 1], 1e-9);
            if (c.fills[i - 1] > 0) {
                // Entry 2 is the right edge of the texture window. Cropping by the same share as
                // the scale keeps the picture from being squeezed.
                EXPECT_NEAR(heart.deck->uvRect()[2], c.fills[i - 1], 1e-9) << "cropped as scaled";
            }
        }
        EXPECT_EQ(element("life_outline_4").prop->visible(), c.fourthShown);
        EXPECT_TRUE(element("life_outline_3").prop->visible());
    }
}

TEST_F(HudTest, AHalfRefilledHeartShowsItsLeftPartAtNaturalSize) {
    run();
    // Half a life in the second heart gives a fill of 0.55, so 39.6 of its 72 design units show,
    // starting at the outline's left edge.
    gc().skier()->lives = 1.5;
    hud().update();
    auto& heart = element("life_heart_2");
    engine::Rect full = element("life_outline_2").prop->worldBounds();
    engine::Rect shown = heart.prop->worldBounds();
    EXPECT_NEAR(shown.xMin, full.xMin, 1e-6);
    EXPECT_NEAR(shown.xMax - shown.xMin, 0.55 * u(72), 1e-6);
    EXPECT_EQ(heart.deck->uvRect(), (std::array<double, 4>{0, 1, 0.55, 0}));
}

TEST_F(HudTest, TextsShowTheDistanceAndTheBestWithTheirShadows) {
    run();
    hud().update();
    EXPECT_EQ(text("best_box"), "0m") << "a new player has no best";
    EXPECT_EQ(text("best_box_shadow"), "0m");
    EXPECT_EQ(text("distance_box"), "0m");
    // Near the record the two roundings meet: 1234.99 rounded down and 1233.5 rounded up both read
    // 1'234.
    gc().player()->setValue("best_meters", 1234.99);
    struct Case {
        double metres;
        const char* shown;  // rounded up
    } cases[] = {{12, "12m"}, {12.01, "13m"}, {1233.5, "1'234m"}};
    for (const Case& c : cases) {
        // A metre is 100 design units.
        rules().setDistance(c.metres * u(100));
        hud().update();
        EXPECT_EQ(text("distance_box"), c.shown);
        EXPECT_EQ(text("distance_box_shadow"), c.shown);
        EXPECT_EQ(text("best_box"), "1'234m") << "the best is rounded down";
        EXPECT_EQ(text("best_box_shadow"), text("best_box"));
    }
}

TEST_F(HudTest, InTheMenuNothingIsUpdated) {
    ASSERT_TRUE(gc().world()->demo);
    // In a run this would scale the first heart to 0.55; the scale of 1 found below shows that
    // update left it alone.
    gc().skier()->lives = 0.5;
    hud().update();
    EXPECT_EQ(element("life_heart_1").prop->scl().x, 1);
    EXPECT_EQ(text("best_box"), "");
    hud().updateMedals(u(SOCHITRACK_GOLD_START));
    frames(1);
    EXPECT_FALSE(hud().gameHudVisible);
}

TEST_F(HudTest, MedalsComeOnceEachAtTheirPointsAndSlowTheRunWhileShown) {
    run();
    // updateMedals adds the skier's own place to the distance it is given. The test subtracts that
    // place again, so each case states the exact sum that is compared with the medal points.
    const double skier = gc().skier()->offset;
    struct Case {
        double units;  // run distance plus the skier's place, design units
        // Medals stay won from case to case, so the distances must not fall. The points themselves
        // are exclusive: 360000 wins nothing and 360000.01 wins bronze.
        std::set<std::string> have;
    } cases[] = {
        {360000, {}},
        {360000.01, {"bronze"}},
        {420000, {"bronze"}},
        {420000.01, {"bronze", "silver"}},
        {468381, {"bronze", "silver"}},
        {468381.01, {"bronze", "silver", "gold"}},
        {900000, {"bronze", "silver", "gold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        size_t before = hud().haveMedals.size();
        hud().updateMedals(u(c.units) - skier);
        EXPECT_EQ(hud().haveMedals, c.have);
        auto sounds = audioService().takePlayedSounds();
        // One "photo" for each medal gained in this step. Standing at or beyond a point already
        // passed, as at 900000, adds none.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "photo"), static_cast<long>(c.have.size() - before));
    }
    // The points in metres of run distance, with the skier 800 units into the screen.
    EXPECT_NEAR((u(360000) - skier) / u(100), 3592, 1e-6);
    EXPECT_NEAR((u(468381) - skier) / u(100), 4675.81, 1e-6);

    EXPECT_TRUE(hud().notificationActive);
    EXPECT_DOUBLE_EQ(rules().animationSpeed(), 0.2);
    // The frames below move the run on, so the distance is put back to 1000 m before each of the
    // two speed readings; that leaves the notification as the difference between them.
    rules().setDistance(u(100) * 1000);
    double slowed = rules().speedFunction();
    frames(160);  // 2.67 s after the last award
    EXPECT_TRUE(hud().notificationActive);
    // At 60 frames a second this makes 162 frames, so the notification ends between 2.67 s and 2.7
    // s after the gold medal.
    frames(2);
    EXPECT_FALSE(hud().notificationActive);
    EXPECT_EQ(rules().animationSpeed(), 1);
    rules().setDistance(u(100) * 1000);
    EXPECT_NEAR(slowed, 0.2 * rules().speedFunction(), 1e-9) << "the run moves at a fifth of its speed";

    startRun(true);
    EXPECT_TRUE(hud().haveMedals.empty()) << "a new run can win them again";
}

TEST_F(HudTest, TheRunElementsAndTheBarMedalsLiveFromRunStartToRunEnd) {
    EXPECT_TRUE(hud().medals.empty());
    run();
    EXPECT_TRUE(hud().gameHudVisible);
    // This holds before the first update of the run; without the upgrade, that update hides the
    // fourth heart and its outline.
    for (const auto& [key, e] : hud().gameHud) EXPECT_TRUE(e.prop->visible()) << key;
    ASSERT_EQ(hud().medals.size(), 3u);
    engine::Vec2 bar = element("bar_back").location;
    // Distances right of bar_back in design units, in the order of the kinds in the loop below.
    const double dx[] = {65, 55, 40};
    int i = 0;
    for (const char* kind : {"bronze", "silver", "gold"}) {
        auto& medal = *hud().medals.at(kind);
        EXPECT_EQ(medal.kind, kind);
        EXPECT_TRUE(medal.running);
        EXPECT_NEAR(medal.skeleton->prop->loc().x, bar.x + u(dx[i++]), 1e-9) << kind;
        EXPECT_NEAR(medal.skeleton->prop->loc().y, bar.y + u(-24), 1e-9) << kind;
    }
    // A second owner keeps the medal object alive after the HUD has dropped it, so its emptied
    // skeleton can still be looked at.
    auto kept = hud().medals.at("gold");
    gc().skier()->lives = 3;
    hud().update();
    EXPECT_NEAR(element("bar_body").prop->scl().x, rules().distance() / u(FINISH_POSITION), 1e-12);
    gc().switchMode("menu");
    EXPECT_FALSE(hud().gameHudVisible);
    EXPECT_TRUE(hud().medals.empty());
    EXPECT_EQ(kept->skeleton, nullptr) << "destroyed";
    for (const auto& [key, e] : hud().gameHud) EXPECT_FALSE(e.prop->visible()) << key;
}

// Stands in for a touch receiver: it counts what reaches it and claims every touch by returning
// true.
struct Spy : TouchReceiver {
    int touches = 0;
    bool handleTouch(const TouchPtr&) override { return ++touches, true; }
};

TEST_F(HudTest, ThePauseButtonTakesTheTouchOnlyInARun) {
    Spy menu, world;
    gc().touchRoute().menu = &menu;
    // Touches arrive in window coordinates, so the button's world location is converted first.
    engine::Vec2 pause = gc().hud()->layer->worldToWnd(element("pause_icon").location);
    game->touches().onTouch(Touch::TOUCH_DOWN, 1, pause, 1);
    game->touches().onTouch(Touch::TOUCH_UP, 1, pause, 1);
    EXPECT_EQ(menu.touches, 2) << "hidden in the menu, the button takes nothing";
    run();
    gc().touchRoute().world = &world;
    game->touches().onTouch(Touch::TOUCH_DOWN, 2, pause + engine::Vec2{u(100), 0}, 1);
    EXPECT_EQ(world.touches, 1) << "beside the button";
    // Sliding onto the button is enough: the pause screen opens on this move, before the finger
    // lifts, and the world does not get the touch.
    game->touches().onTouch(Touch::TOUCH_MOVE, 2, pause, 1);
    EXPECT_EQ(world.touches, 1) << "moved onto the button";
    // The pause screen opens with its sound.
    EXPECT_EQ(audioService().takePlayedSounds(), (std::vector<std::string>{"click", "open_window"}));
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen");
    game->touches().onTouch(Touch::TOUCH_UP, 2, pause, 1);
    // The spies are locals of this test, so the route must stop pointing at them before they go
    // out of scope.
    gc().touchRoute().world = gc().world();
    gc().touchRoute().menu = nullptr;
}

TEST_F(HudTest, TheDebugReadoutShowsFrameRateMemoryAndDistance) {
    EXPECT_EQ(hud().performanceBox, nullptr) << "only in a debug build";
    run();
    rules().setDistance(u(100) * 41.2);
    // The flag is global and read while a Hud is built. It is raised for this one construction and
    // put back at once.
    bool flag = PERFORMANCE_BOX;
    PERFORMANCE_BOX = true;
    Hud debug;
    PERFORMANCE_BOX = flag;
    ASSERT_NE(debug.performanceBox, nullptr);
    EXPECT_NEAR(debug.performanceBox->rect().yMax, SCREEN_HEIGHT, 1e-9);
    EXPECT_NEAR(debug.distanceBox->rect().yMax, SCREEN_HEIGHT - u(50), 1e-9);
    EXPECT_EQ(debug.distanceBox->color().g, 0.5f);
    debug.start();
    std::regex first(R"(\d+ fps; mem: \d+Mb total \(\d+Mb heap / \d+Mb tex\))");
    EXPECT_TRUE(std::regex_match(debug.performanceBox->string(), first)) << debug.performanceBox->string();
    // 41.2 m is rounded up to 42, while the second figure is the exact distance, 41.2 * 100.
    EXPECT_EQ(debug.distanceBox->string(), "42 m / 4120 config units");
    // Emptying the text makes the next refresh visible: 29 frames leave it empty and the 30th
    // writes it again.
    debug.performanceBox->setString("");
    frames(29);
    EXPECT_EQ(debug.performanceBox->string(), "") << "refreshed every 30th frame";
    frames(1);
    EXPECT_TRUE(std::regex_match(debug.performanceBox->string(), first));
    EXPECT_TRUE(debug.performanceBox->string().starts_with("60 fps")) << "the simulated step";
    debug.stop();
}

// A heart is empty until the lives reach its start and shows a sliver of 0.1 from there: heart 2
// has 0 at 0.99 lives and 0.1 at exactly 1. At 1.999 it has 0.1 + 0.9 * 0.999 = 0.9991.
TEST_F(HudTest, HeartFillFollowsTheLivesLeftOfEachHeart) {
    struct Case {
        double lives;
        int heart;
        double fill;
    } cases[] = {{0, 1, 0.1}, {0, 2, 0}, {0.99, 2, 0}, {1, 2, 0.1}, {1.5, 2, 0.55}, {1.999, 2, 0.9991}, {3, 2, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(Hud::heartFill(c.lives, c.heart), c.fill, 1e-9) << c.lives << " " << c.heart;
}

}  // namespace

// One distance report completes "colombia" and "sochi" together: their toasts come one after
// the other in the top right corner, each for its 5.3 s, never both at once.
TEST_F(HudTest, AchievementsCompletedTogetherToastInTurn) {
    audioService().takePlayedSounds();
    // The layer's size with no toast showing, the base for the count inside the loop.
    const size_t idle = hud().layer->size();
    gc().achTracker()->reportTotal("distance", u(240000));
    std::vector<std::string> shown;
    std::vector<const AchievementToast*> seen;
    long long achievements = 0, framesShowing = 0;
    // Twelve seconds, enough for two toasts of 5.3 s in a row.
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        auto sounds = audioService().takePlayedSounds();
        achievements += std::count(sounds.begin(), sounds.end(), "achievement");
        const auto& toast = hud().toast();
        if (!toast) continue;
        ++framesShowing;
        EXPECT_NE(toast->skeleton, nullptr);
        // A change of pointer marks the next toast, so each id is noted once however many frames
        // it stays.
        if (seen.empty() || seen.back() != toast.get()) {
            seen.push_back(toast.get());
            shown.push_back(toast->id);
        }
        // Only the toast on screen has props in the layer.
        EXPECT_EQ(hud().layer->size(), idle + toast->skeleton->props.size());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"colombia", "sochi"}));
    EXPECT_EQ(achievements, 2);
    // 636 frames in total; toasts shown together would give about half of that.
    EXPECT_NEAR(framesShowing, 2 * 5.3 * 60, 3);
    EXPECT_EQ(hud().toast(), nullptr);
}
