#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "automation/Autoplay.h"
#include "config/Config.h"
#include "game/LeaderboardService.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "services/AssetService.h"
#include "services/AudioService.h"
#include "tests/game/GameFixture.h"

namespace {
// Pixels of one metre of track.
double metre() { return config.size.unpack(config.game.metrics.meterInUnits); }

// The accessors ask the game for world, skier and player at each use, because a restart inside a
// test may replace them.
struct RunFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        until("menu");
        startRun();
        audioService().takePlayedSounds();
    }
    World& world() { return *gc().world(); }
    Skier& skier() { return *gc().skier(); }
    Player& player() { return *gc().player(); }
    // The sounds played during the next n frames.
    std::vector<std::string> soundsOver(long long n) {
        // Taking the sounds empties the record, so anything played since the last take but before
        // these frames is returned as well.
        frames(n);
        return audioService().takePlayedSounds();
    }
    static bool has(const std::vector<std::string>& sounds, const std::string& key) {
        return std::find(sounds.begin(), sounds.end(), key) != sounds.end();
    }
};
}  // namespace

TEST_F(RunFixture, SpeedCurveRisesWithTheDistance) {
    struct Case {
        double meters, factor;
    } cases[] = {{100, 0.975}, {500, 1.079}, {2000, 1.2}, {4800, 1.296}, {10000, 1.39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meters);
        rules().setDistance(c.meters * metre());
        EXPECT_NEAR(rules().distanceInMeters(), c.meters, 1e-9);
        EXPECT_NEAR(rules().speedFactor(), c.factor, 5e-4);
        EXPECT_NEAR(rules().speed(), c.factor * 1200, 0.6);
    }
}

TEST_F(RunFixture, RunUpStartsAtHalfSpeedAndEndsAt500Pixels) {
    rules().setDistance(0);
    EXPECT_DOUBLE_EQ(rules().speedFactor(), 0.35);
    EXPECT_DOUBLE_EQ(rules().speed(), 420);
    // Half-way through the run-up three quarters of the curve; from 500 pixels on, all of it.
    rules().setDistance(250);
    EXPECT_NEAR(rules().speedFactor(), 0.75 * rules().speedFunction(), 1e-12);
    rules().setDistance(499.9);
    EXPECT_LT(rules().speedFactor(), rules().speedFunction());
    rules().setDistance(500);
    EXPECT_DOUBLE_EQ(rules().speedFactor(), rules().speedFunction());
    EXPECT_GT(rules().speedFunction(), 0.7);
}

TEST_F(RunFixture, NothingMovesWhileHeld) {
    rules().setDistance(1000 * metre());
    double moving = rules().speed();
    EXPECT_GT(moving, 0);
    // A screen without its class built yet stands as the current screen.
    gc().presentScreen("PauseScreen");
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen");
    EXPECT_EQ(rules().speed(), 0);
    double before = rules().distance();
    frames(30);
    EXPECT_EQ(rules().distance(), before);
    closeScreens();
    EXPECT_EQ(rules().speed(), moving);
    frames(1);
    EXPECT_GT(rules().distance(), before);

    // A tutorial card holds the run too, only while it is displayed.
    struct Card : TutorialTouchReceiver {
        bool handleTouch(const TouchPtr&) override { return false; }
        bool displayed() const override { return shown; }
        double displayedTime() const override { return 0; }
        std::optional<std::string> ftueClass() const override { return "ice"; }
        void hideFtue() override { shown = false; }
        void showFtue(const std::string&, std::optional<engine::Vec2>) override { shown = true; }
        bool shown = true;
    } card;
    gc().touchRoute().tutorial = &card;
    EXPECT_EQ(rules().speed(), 0);
    card.hideFtue();
    EXPECT_GT(rules().speed(), 0);
    gc().touchRoute().tutorial = nullptr;
}

TEST_F(RunFixture, MenuScrollsAtThePlainSpeedWithoutCountingDistance) {
    gc().switchMode("menu");
    frames(60);
    EXPECT_EQ(rules().speedFactor(), 1);
    EXPECT_EQ(rules().lastSpeed(), 1200);
    EXPECT_EQ(rules().distance(), 0);
    EXPECT_EQ(rules().distanceInMeters(), 0);
    EXPECT_NEAR(world().offset, config.size.unpack(1200), 1e-6);  // one second
}

TEST_F(RunFixture, FastStartEndsAtItsDistanceAndGodmodeLastsThreeSecondsMore) {
    world().addPowerup({"fast_start", 500, 0, {}});
    ASSERT_DOUBLE_EQ(world().fastForwardTo, 500 * metre());
    struct Case {
        double distance;
        bool fastForwarding;
    } cases[] = {{0, true}, {250 * metre(), true}, {500 * metre() - 0.01, true}, {500 * metre(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        rules().setDistance(c.distance);
        double f = rules().speedFunction();
        EXPECT_EQ(world().fastForwarding, c.fastForwarding);
        EXPECT_TRUE(skier().godmode);
        EXPECT_EQ(skier().ffwdMode && !skier().stoppingFfwd, c.fastForwarding) << "the rocket, or its exit";
        // A fast start of 500 m runs at 20 x 0.7.
        if (c.fastForwarding) {
            EXPECT_DOUBLE_EQ(f, 14);
        }
    }
    // Past the end a second call finds the bookkeeping done and keeps the curve.
    EXPECT_NEAR(rules().speedFunction(), 0.7 + std::pow(0.25, 0.2) * 0.5, 1e-12);
    frames(175);
    EXPECT_TRUE(skier().godmode);
    frames(10);
    EXPECT_FALSE(skier().godmode);
}

TEST_F(RunFixture, FastStartFactorGrowsWithItsLength) {
    struct Case {
        double meters, factor;
    } cases[] = {{500, 14}, {750, 19}, {1000, 24}, {1250, 29}, {1500, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meters);
        gc().switchMode("game1", true);
        world().addPowerup({"fast_start", c.meters, 0, {}});
        rules().setDistance(100 * metre());
        EXPECT_NEAR(rules().speedFunction(), c.factor, 1e-9);
    }
}

TEST_F(RunFixture, WhooshesComeAtLeastAndAtMostAboutASecondApart) {
    // A fast start that never ends: the run is held at its start.
    world().addPowerup({"fast_start", 500, 0, {}});
    std::vector<long long> at;
    std::set<std::string> keys;
    for (int i = 0; i < 600; ++i) {
        rules().setDistance(0);
        for (const auto& s : soundsOver(1))
            if (s.rfind("fast_start", 0) == 0) {
                at.push_back(frame());
                keys.insert(s);
            }
    }
    EXPECT_GE(keys.size(), 2u);
    for (const auto& k : keys) EXPECT_TRUE(k == "fast_start" || k == "fast_start1" || k == "fast_start2") << k;
    ASSERT_GE(at.size(), 6u);
    for (size_t i = 1; i < at.size(); ++i) {
        long long gap = at[i] - at[i - 1];
        EXPECT_GE(gap, 27) << i;  // 0.45 s
        EXPECT_LE(gap, 88) << i;  // 1.45 s and the frame it is checked in
    }
    // No whoosh while a screen is up, though the fast-forward goes on.
    gc().presentScreen("PauseScreen");
    for (const auto& s : soundsOver(200)) EXPECT_NE(s.rfind("fast_start", 0), 0u) << s;
    EXPECT_TRUE(world().fastForwarding);
}

TEST_F(RunFixture, ContinuesAreOfferedTwiceThenTheRunEnds) {
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        rules().outOfLives();
        EXPECT_EQ(world().failures, failure);
        EXPECT_TRUE(rules().stopped());
        EXPECT_EQ(rules().speed(), 0);
        // The energy screen comes half a second later, with its sound.
        auto early = soundsOver(29);
        EXPECT_FALSE(gc().currentDialogClass());
        EXPECT_FALSE(has(early, "lost_energy"));
        EXPECT_TRUE(has(soundsOver(1), "lost_energy"));
        EXPECT_EQ(gc().currentDialogClass(), "EnergyScreen");
        EXPECT_FALSE(skier().chasersVisible);
        EXPECT_TRUE(skier().coachVisible);
        closeScreens();
        skier().lives = 0;
        rules().restoreLives();
        EXPECT_EQ(skier().lives, 3);
        EXPECT_TRUE(skier().chasersVisible);
        EXPECT_FALSE(rules().stopped());
        // The coach glides off and leaves a second later.
        EXPECT_TRUE(skier().coachVisible);
        frames(61);
        EXPECT_FALSE(skier().coachVisible);
    }
    // The third time ends the run at once, and the result screen follows.
    rules().outOfLives();
    EXPECT_EQ(world().failures, 3);
    EXPECT_TRUE(rules().stopped());
    EXPECT_TRUE(has(audioService().takePlayedSounds(), "lost_completely"));
    frames(30);
    EXPECT_EQ(gc().currentDialogClass(), "WinScreen");
}

TEST_F(RunFixture, EnergyBarsCost200Then1000WhileAffordable) {
    Autoplay autoplay(*game);
    game->setBeforeFrame([&] { autoplay.act(); });
    struct Case {
        long long balance;
        std::vector<long long> paid;
    } cases[] = {{1200, {200, 1000}}, {1199, {200}}, {199, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        startRun(true);
        player().setValue("balance", c.balance);
        int runs = autoplay.runsStarted();
        std::vector<long long> paid;
        // The lives run out as long as each continue is bought.
        for (int failure = 1; failure <= 3; ++failure) {
            long long before = player().getCoinBalance();
            rules().outOfLives();
            // Half a second to the screen, its opening, then a tap on it.
            frames(80);
            if (gc().world()->failures != failure || rules().stopped()) break;
            paid.push_back(before - player().getCoinBalance());
        }
        EXPECT_EQ(paid, c.paid);
        // Out of continues or of coins: game over, the result screen, and the next run.
        for (int i = 0; i < 200 && autoplay.runsStarted() == runs; ++i) frames(1);
        EXPECT_EQ(autoplay.runsStarted(), runs + 1);
        EXPECT_EQ(world().failures, 0);
    }
}

TEST_F(RunFixture, GameOverPaysTheRunsCoinsOnce) {
    long long balance = player().getCoinBalance();
    world().collectedCoins = 37;
    rules().gameOver();
    EXPECT_EQ(player().getCoinBalance(), balance + 37);
    EXPECT_EQ(world().collectedCoins, 0);
    rules().gameOver();
    EXPECT_EQ(player().getCoinBalance(), balance + 37);
}

namespace {
// The game takes ownership of the service, so the scores go by reference into a vector that the
// test keeps and can read afterwards. The vector has to outlive the reports.
struct RecordingLeaderboard : LeaderboardService {
    explicit RecordingLeaderboard(std::vector<std::pair<std::string, long long>>& scores) : scores(scores) {}
    void signIn() override {}
    void reportScore(const std::string& board, long long score) override { scores.emplace_back(board, score); }
    void reportAchievement(const std::string&, int) override {}
    std::vector<std::pair<std::string, long long>>& scores;
};
}  // namespace

TEST_F(RunFixture, BestDistanceIsStoredAndReportedOnlyWhenBeaten) {
    std::vector<std::pair<std::string, long long>> scores;
    gc().setLeaderboard(std::make_unique<RecordingLeaderboard>(scores));
    // -1 stands for this run's own distance, to the last bit: an equal run beats nothing.
    struct Case {
        std::optional<double> stored;
        double expected;
        bool reported;
    } cases[] = {{std::nullopt, 123.456, true},
                 {100, 123.456, true},
                 {123.4559, 123.456, true},
                 {-1, 123.456, false},
                 {200, 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-2));
        scores.clear();
        gc().switchMode("game1", true);
        player().data().erase("best_meters");
        rules().setDistance(123.456 * metre());
        if (c.stored) player().setValue("best_meters", *c.stored == -1 ? rules().distanceInMeters() : *c.stored);
        rules().gameOver();
        ASSERT_TRUE(player().getNumber("best_meters"));
        EXPECT_DOUBLE_EQ(*player().getNumber("best_meters"), c.expected);
        EXPECT_EQ(rules().completionData().best, static_cast<long long>(c.expected));
        EXPECT_EQ(rules().completionData().distance, 123);
        using Scores = std::vector<std::pair<std::string, long long>>;
        Scores expected;
        if (c.reported) expected.emplace_back("distance", 12345);
        EXPECT_EQ(scores, expected);
    }
}

// A player who slips now and then plays for an hour: every kind's idle skeletons stay within
// what the pool keeps, so the pool stops growing once the first runs have filled it.
TEST_F(RunFixture, IdleSkeletonPoolStaysBoundedOverAnHourOfPlay) {
    Autoplay autoplay(*game, 25);
    game->setBeforeFrame([&] { autoplay.act(); });
    const long long MINUTE = 3600;
    frames(20 * MINUTE);
    size_t settled = assetService().pooledTotal();
    size_t most = settled;
    for (int minute = 20; minute < 60; ++minute) {
        frames(MINUTE);
        most = std::max(most, assetService().pooledTotal());
    }
    EXPECT_GT(autoplay.runsStarted(), 10);
    EXPECT_GT(settled, 0u);
    EXPECT_LE(most, settled + AssetService::POOL_IDLE_LIMIT) << "settled at " << settled;
}
