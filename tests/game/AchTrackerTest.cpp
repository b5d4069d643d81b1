/*
 * Checks how reported counts and totals turn into achievement percentages, and when those are
 * reported, announced and saved. The first fixture builds a tracker over a player record and a
 * recording leaderboard; each report updates a percentage, and rises reach the leaderboard, with a
 * toast at completion. Reopening the fixture shows what truly reached the disk. The second group
 * runs the whole game instead, because the reporting rhythm and the save interval depend on
 * elapsed frames.
 */
#include "game/AchTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "config/DebugFlags.h"
#include "game/LeaderboardService.h"
#include "game/Player.h"
#include "tests/game/GameFixture.h"
#include "tests/services/SaveFixture.h"

namespace {

// The platform service as a device would see it: every report in order.
struct RecordingLeaderboard : LeaderboardService {
    void signIn() override {}
    void reportScore(const std::string&, long long) override {}
    void reportAchievement(const std::string& id, int percent) override { reports.emplace_back(id, percent); }
    std::vector<std::pair<std::string, int>> reports;
};

// Pixels of a distance in metres, as the controller counts it.
double metres(double m) { return config.size.unpack(m * 100); }

// Goes through UserData, so the file is written the way the game's own save writes it; other tests
// use writeFile to put raw text in place.
void store(const std::string& text) {
    UserData data(Player::FILE_NAME);
    data.set(engine::Json::parse(text));
    data.save();
}

}  // namespace

struct AchTrackerTest : SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        open();
    }
    // A player and a tracker over what the documents folder holds now.
    void open() {
        // The tracker is given a reference to the player, so it has to go before the player is
        // replaced. The member order does the same at teardown: the tracker is destroyed before
        // the player and the leaderboard.
        tracker.reset();
        ::testing::internal::CaptureStderr();
        player = std::make_unique<Player>();
        ::testing::internal::GetCapturedStderr();
        tracker = std::make_unique<AchTracker>(*player, &leaderboard);
        tracker->setToastHandler([this](const std::string& id, const AchievementRow& row) {
            toasts.push_back(id);
            // Compares addresses: the handler must get the row in the config itself, not a copy.
            EXPECT_EQ(&row, &config.game.achievements.at(id));
        });
        // Whatever building the tracker reported is dropped, so a test sees only the effects of
        // its own calls.
        leaderboard.reports.clear();
        toasts.clear();
    }
    std::vector<std::pair<std::string, int>> reportsOf(const std::string& id) const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& r : leaderboard.reports)
            if (r.first == id) out.push_back(r);
        return out;
    }

    RecordingLeaderboard leaderboard;
    std::unique_ptr<Player> player;
    std::unique_ptr<AchTracker> tracker;
    std::vector<std::string> toasts;
};

TEST_F(AchTrackerTest, FirstReportStoresZeroForEveryUntouchedAchievement) {
    tracker->reportIncrement("start", 1);
    ASSERT_FALSE(config.game.achievements.empty());
    EXPECT_EQ(leaderboard.reports.size(), config.game.achievements.size());
    for (const auto& [id, row] : config.game.achievements) {
        SCOPED_TRACE(id);
        // Percentages are rounded up, and several rows may share a key. A row with the key "start"
        // that needs 10 runs gets 10 from the first one; rows with other keys are sent as 0.
        int expected = row.key == "start" ? static_cast<int>(std::ceil(100 / row.requirement)) : 0;
        EXPECT_EQ(reportsOf(id), (std::vector<std::pair<std::string, int>>{{id, expected}}));
        EXPECT_EQ(tracker->getProgress(id), expected);
    }
    EXPECT_EQ(tracker->getProgress("runs_10"), 10);
    EXPECT_EQ(tracker->getValue("start"), 1);
    EXPECT_EQ(tracker->getValue("deaths"), 0);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AchTrackerTest, DistanceRowsCompleteAbove99Percent) {
    struct Case {
        double metres;
        int colombia, sochi, bronze, silver, gold;
        std::vector<std::string> toasts;  // shown by this report, together
    } cases[] = {
        {1188, 99, 50, 33, 29, 25, {}},
        {1190, 100, 50, 34, 29, 25, {"colombia"}},
        {3700, 100, 100, 100, 89, 78, {"bronze", "sochi"}},
        {0, 100, 100, 100, 89, 78, {}},  // the menu's distance: nothing falls back
        {4800, 100, 100, 100, 100, 100, {"gold", "silver"}},
    };
    // The cases build on each other, since the tracker keeps its state. The colombia figures fit a
    // requirement of 1200 m: 1188 m is 99 percent and not enough, while 1190 m is 99.17, rounds up
    // to 100 and completes. Toasts of one report come in id order, bronze before sochi.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        toasts.clear();
        leaderboard.reports.clear();
        tracker->reportTotal("distance", metres(c.metres));
        EXPECT_EQ(tracker->getProgress("colombia"), c.colombia);
        EXPECT_EQ(tracker->getProgress("sochi"), c.sochi);
        EXPECT_EQ(tracker->getProgress("bronze"), c.bronze);
        EXPECT_EQ(tracker->getProgress("silver"), c.silver);
        EXPECT_EQ(tracker->getProgress("gold"), c.gold);
        EXPECT_EQ(toasts, c.toasts);
        // An achievement counts as held at exactly 100, not at the 89 or 99 reached on the way.
        EXPECT_EQ(tracker->hasAchievement("bronze"), c.bronze == 100);
    }
    // Back at 0, and again at an equal distance: no report at all.
    leaderboard.reports.clear();
    tracker->reportTotal("distance", 0);
    tracker->reportTotal("distance", metres(4800));
    EXPECT_TRUE(leaderboard.reports.empty());
}

TEST_F(AchTrackerTest, ObstacleCountsAndRounding) {
    // 49 of 50 is 98 percent, short of completion. The 50th gives 100, and for the row that needs
    // 99 it gives 50.5, rounded up to 51.
    for (int i = 0; i < 49; ++i) tracker->reportIncrement("disabled_obstacle", 1);
    EXPECT_EQ(tracker->getProgress("obstacles_50"), 98);
    EXPECT_FALSE(tracker->hasAchievement("obstacles_50"));
    leaderboard.reports.clear();
    tracker->reportIncrement("disabled_obstacle", 1);
    EXPECT_EQ(tracker->getProgress("obstacles_50"), 100);
    EXPECT_EQ(tracker->getProgress("obstacled_99"), 51);
    EXPECT_EQ(toasts, std::vector<std::string>{"obstacles_50"});
    EXPECT_EQ(reportsOf("obstacles_50"), (std::vector<std::pair<std::string, int>>{{"obstacles_50", 100}}));
    // 350 of 5000 is 7 percent exactly; dividing first would round 7.000000000000001 up to 8.
    tracker->reportIncrement("distance_total_m", 350);
    EXPECT_EQ(tracker->getProgress("5km"), 7);
    // Counters keep fractions: 350 + 4600.5 = 4950.5, which is 99.01 percent of 5000 and so
    // completes. Against 10000 it is 49.505, rounded up to 50.
    tracker->reportIncrement("distance_total_m", 4600.5);
    EXPECT_EQ(tracker->getValue("distance_total_m"), 4950.5);
    EXPECT_EQ(tracker->getProgress("5km"), 100);  // above 99 percent
    EXPECT_EQ(tracker->getProgress("10km"), 50);
}

TEST_F(AchTrackerTest, ProgressIsLoggedAndNeverFalls) {
    tracker->reportProgress("gold", 40);
    LOGGING = true;
    ::testing::internal::CaptureStderr();
    // With 40 already held, both 39 and 40 are dropped without a report or a log line; only 41
    // gets through. The first 40 was reported before logging was on, so finding it in the output
    // would mean a repeat.
    tracker->reportProgress("gold", 39);
    tracker->reportProgress("gold", 40);
    tracker->reportProgress("gold", 41);
    std::string out = ::testing::internal::GetCapturedStderr();
    LOGGING = false;
    EXPECT_EQ(reportsOf("gold"), (std::vector<std::pair<std::string, int>>{{"gold", 40}, {"gold", 41}}));
    EXPECT_NE(out.find("\tAchTracker\tAch <gold> new progress: 41\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("new progress: 40"), std::string::npos) << out;
    EXPECT_EQ(out.find("new progress: 39"), std::string::npos) << out;
}

TEST_F(AchTrackerTest, StoredDataIsTheRecordsOwn) {
    // A record from an earlier version: no "progress" map yet, a percentage above what the
    // counter gives, and keys the tracker does not know.
    store(R"({"balance":900,"achData":{"achievements":{"obstacles_50":60,"old_one":5},"extra":1}})");
    open();
    EXPECT_EQ(tracker->getProgress("obstacles_50"), 60);
    EXPECT_EQ(tracker->getValue("disabled_obstacle"), 0);
    tracker->reportIncrement("disabled_obstacle", 10);  // 20 percent: below the stored 60
    EXPECT_EQ(tracker->getProgress("obstacles_50"), 60);
    // The first report fills in zeros for untouched rows, but a row with a stored percentage is
    // left alone and not sent again.
    EXPECT_TRUE(reportsOf("obstacles_50").empty());
    EXPECT_EQ(tracker->percentages().at("old_one"), 5);
    // Any save of the record now carries the counts, without the tracker's own save.
    player->awardCoins(1);
    open();
    // The counts went into the record's own data, so the save made for the coins carried them,
    // along with the unknown "extra" key.
    EXPECT_EQ(tracker->getValue("disabled_obstacle"), 10);
    EXPECT_EQ(player->data()["achData"]["extra"], 1);
    EXPECT_EQ(player->getCoinBalance(), 901);
}

TEST_F(AchTrackerTest, NewRecordHoldsNoCountsUntilTheTrackerSaves) {
    tracker->reportIncrement("deaths", 1);
    player->awardCoins(1);
    open();
    // Unlike a record that already has "achData", a new one gets none from the report alone. The
    // save made for the coins therefore leaves the count out, and reopening starts at 0.
    EXPECT_FALSE(player->getValue("achData"));
    EXPECT_EQ(tracker->getValue("deaths"), 0);
}

TEST_F(AchTrackerTest, DataOfTheWrongTypeStartsAfresh) {
    DEBUG = true;
    writeFile(Player::FILE_NAME, R"({"achData":{"progress":[1],"achievements":{"gold":"all","sochi":250}}})");
    open();
    EXPECT_EQ(tracker->getValue("deaths"), 0);
    // A percentage that is not a number is treated as absent, and one above the range is cut to
    // 100.
    EXPECT_FALSE(tracker->hasAchievement("gold"));
    EXPECT_EQ(tracker->getProgress("sochi"), 100);
    // The stored "progress" is an array, so counting has to start on a fresh map instead of
    // indexing into it.
    tracker->reportIncrement("deaths", 2);
    EXPECT_EQ(tracker->getValue("deaths"), 2);
    EXPECT_EQ(tracker->getProgress("gold"), 0);

    writeFile(Player::FILE_NAME, R"({"achData":"none"})");
    open();
    tracker->reportIncrement("deaths", 3);
    EXPECT_EQ(tracker->getValue("deaths"), 3);
    EXPECT_EQ(player->data()["achData"], "none");  // replaced only by the tracker's save
}

using AchTrackerGameTest = GameFixture;

TEST_F(AchTrackerGameTest, BuiltWhenLoadingEnds) {
    EXPECT_EQ(gc().achTracker(), nullptr);
    // The tracker in these tests therefore works without a platform service; percentages are kept
    // all the same.
    EXPECT_EQ(gc().leaderboard(), nullptr);  // none on the desktop
    until("menu");
    ASSERT_NE(gc().achTracker(), nullptr);
    EXPECT_TRUE(gc().achTracker()->percentages().empty());
}

TEST_F(AchTrackerGameTest, DistanceReportedEvery300thFrame) {
    until("menu");
    // Brings the frame count to 299 however many frames loading took, provided the menu came up
    // before that. The next single frame is then number 300.
    frames(299 - frame());
    EXPECT_TRUE(gc().achTracker()->percentages().empty());
    frames(1);
    // The menu's distance is 0: the first report stores 0 for every row.
    auto percentages = gc().achTracker()->percentages();
    EXPECT_EQ(percentages.size(), config.game.achievements.size());
    EXPECT_EQ(percentages.at("colombia"), 0);
}

TEST_F(AchTrackerGameTest, SavesAtMostEvery15Seconds) {
    until("menu");
    AchTracker& tracker = *gc().achTracker();
    Player& player = *gc().player();
    tracker.reportIncrement("start", 3);
    frames(900 - frame());  // exactly 15 s of elapsed time
    // The wait must be more than 15 s, so a save asked for at exactly 900 frames does nothing, and
    // one frame later it goes through.
    tracker.saveData();
    EXPECT_FALSE(player.getValue("achData"));
    frames(1);
    tracker.saveData();
    ASSERT_TRUE(player.getValue("achData"));
    EXPECT_EQ((*player.getValue("achData"))["progress"]["start"], 3);
    // On disk too, and the next save is again 15 s away: a mode switch within them saves nothing.
    tracker.reportIncrement("start", 1);
    frames(900);
    // A mode switch asks for a save too, but only 15 s have passed since the last one. The new
    // count is thus in memory as 4 and on disk still as 3.
    gc().switchMode("game1");
    EXPECT_EQ((*player.getValue("achData"))["progress"]["start"], 4);  // the live map
    UserData disk(Player::FILE_NAME);
    ::testing::internal::CaptureStderr();
    disk.load();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(disk.get()["achData"]["progress"]["start"], 3);
    frames(1);
    // One frame past the interval, the same kind of switch does write, and the disk catches up.
    gc().switchMode("menu");
    ::testing::internal::CaptureStderr();
    disk.load();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(disk.get()["achData"]["progress"]["start"], 4);
}
