#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/Autoplay.h"
#include "engine/scene/Texture.h"
#include "game/Hud.h"
#include "game/RunRules.h"
#include "game/World.h"
#include "tests/dialogs/DialogFixture.h"

// The environment pages a run reads ahead and lets go, followed through whole runs.
namespace {

constexpr double BUDGET = 128.0 * 1024 * 1024;

// The environment pages no strong atlas keeps, by file name, among the textures resident now.
std::set<std::string> weakEnvPages() {
    std::set<std::string> pages;
    for (const auto& r : engine::Texture::residents())
        for (const char* page : {"env2.png", "env3.png", "env4.png"})
            if (r.path.ends_with(std::string("/") + page)) pages.insert(page);
    return pages;
}

// The image files resident now (rendered texts come and go with what the screens say).
std::set<std::string> residentFiles() {
    std::set<std::string> paths;
    for (const auto& r : engine::Texture::residents())
        if (!r.path.starts_with("text:")) paths.insert(r.path);
    return paths;
}

struct EnvPagesRun : DialogFixture {
    // A game of its own at its menu.
    void freshGame() {
        newGame();
        until("menu");
        frames(1);
    }
    // Run frames (the run's own screens among them) until the n-th airport's first frame.
    int framesToAirport(Autoplay& autoplay, int n) {
        int airports = 0, runFrames = 0;
        bool inAirport = false;
        playUntil(autoplay, [&] {
            if (gc().mode() != "game1" || !gc().world()) return false;
            ++runFrames;
            const bool now = gc().world()->inAirport;
            if (now && !inAirport) ++airports;
            inAirport = now;
            return airports == n;
        });
        return runFrames;
    }
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }
    bool onTrack() { return gc().mode() == "game1" && gc().world() && dialogClass() == "none"; }
    // Plays until `done` holds after a frame; false when it never did.
    bool playUntil(Autoplay& autoplay, const std::function<bool()>& done, int limit = 30000) {
        game->setBeforeFrame([&autoplay] { autoplay.act(); });
        for (int i = 0; i < limit; ++i) {
            game->frame();
            if (done()) return true;
        }
        return false;
    }
    void tapPause() {
        engine::Vec2 at = gc().hud()->layer->worldToWnd(gc().hud()->gameHud.at("pause_icon").location);
        touch(Touch::TOUCH_DOWN, at);
        touch(Touch::TOUCH_UP, at);
    }
    // The player pauses and goes home, the autoplay's hand off the screen.
    void pauseAndGoHome() {
        game->setBeforeFrame(nullptr);
        tapPause();
        seconds(1);
        ASSERT_EQ(dialogClass(), "PauseScreen");
        tapSlot("batton_home");
        for (int i = 0; i < 120 && gc().mode() != "menu"; ++i) frames(1);
        ASSERT_EQ(gc().mode(), "menu");
        frames(1);
    }
};

}  // namespace

// Through the whole chain, its three airports and back into its first environment, a run stays
// within the texture budget, reads no image in a frame on the track, and holds the pages of
// the environments about the skier only: at the last frame of each environment on the track,
// its own page and the one read ahead for the next.
TEST_F(EnvPagesRun, ResidentTexturesStayWithinTheBudgetThroughTheWholeChain) {
    Autoplay autoplay(*game);
    double peak = 0;
    int airports = 0, readsOnTrack = 0, reads = engine::Texture::fileReads();
    bool inAirport = false;
    std::string lastEnv;
    std::vector<std::pair<std::string, std::set<std::string>>> lastFrames;  // env, its pages at its end
    std::set<std::string> pagesNow;
    bool round = playUntil(
        autoplay,
        [&] {
            const int before = reads;
            reads = engine::Texture::fileReads();
            if (gc().mode() != "game1" || !gc().world()) return false;
            World& world = *gc().world();
            peak = std::max(peak, engine::Texture::liveBytes());
            if (onTrack() && !world.inAirport) {
                readsOnTrack += reads - before;
                if (world.env != lastEnv && !lastEnv.empty()) lastFrames.push_back({lastEnv, pagesNow});
                lastEnv = world.env;
                pagesNow = weakEnvPages();
            }
            if (world.inAirport && !inAirport) ++airports;
            inAirport = world.inAirport;
            return airports == 3 && !inAirport && world.env == config.game.first_env;
        },
        60000);
    ASSERT_TRUE(round) << "the run came round the chain";
    frames(600);
    EXPECT_LE(peak, BUDGET) << peak / (1024 * 1024) << " MB";
    EXPECT_EQ(readsOnTrack, 0);
    const std::vector<std::pair<std::string, std::set<std::string>>> expected = {
        {"finland", {"env2.png"}},
        {"mountains", {"env2.png"}},
        {"colombia-forest", {"env3.png"}},
        {"colombia-meadow", {"env3.png"}},
        {"sochi-meadow", {"env4.png"}},
        {"sochi-track", {"env4.png"}},
        {"sochi-track#silver", {"env4.png"}},
        {"sochi-track#gold", {"env4.png"}},
    };
    EXPECT_EQ(lastFrames, expected);
    // Into the first environment again, the next one's page is read again for the next lap.
    EXPECT_EQ(gc().world()->env, config.game.first_env);
    EXPECT_EQ(weakEnvPages(), std::set<std::string>{"env2.png"});
}

// Players leave a run at any moment, or play again at once. Whatever the run read ahead goes
// with it: the menu holds what it held before the run and reads nothing, and the next run again
// reads nothing on the track up to its second airport.
TEST_F(EnvPagesRun, LeavingARunEarlyLeavesNothingReadAheadAndTheNextRunReadsOnlyWhereItMay) {
    enum class Leave { PAUSE_HOME, MENU_AT_ONCE, PLAY_AGAIN };
    struct Case {
        const char* name;
        int airport;  // the airport about which the player leaves, counted from 1
        int shift;    // run frames from the airport's first frame
        Leave leave;
    } cases[] = {
        {"paused just before the first airport", 1, -3, Leave::PAUSE_HOME},
        {"left in the first airport's first frame", 1, 0, Leave::MENU_AT_ONCE},
        {"paused during the first airport", 1, 20, Leave::PAUSE_HOME},
        {"played again during the first airport", 1, 20, Leave::PLAY_AGAIN},
        {"paused just before the second airport", 2, -3, Leave::PAUSE_HOME},
        {"paused during the second airport", 2, 20, Leave::PAUSE_HOME},
    };
    // Each case plays a fresh game of the same seed, so a first walk finds its frame.
    std::map<int, int> airportFrame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!airportFrame.count(c.airport)) {
            freshGame();
            Autoplay scout(*game);
            airportFrame[c.airport] = framesToAirport(scout, c.airport);
        }
        freshGame();
        const std::set<std::string> menu = residentFiles();
        ASSERT_FALSE(menu.empty());
        Autoplay player(*game);
        int runFrames = 0;
        ASSERT_TRUE(playUntil(player, [&] {
            if (gc().mode() == "game1" && gc().world()) ++runFrames;
            return runFrames == airportFrame[c.airport] + c.shift;
        }));
        EXPECT_EQ(gc().world()->inAirport, c.shift >= 0);
        if (c.leave == Leave::PLAY_AGAIN) {
            gc().switchMode("game1", true);
        } else {
            if (c.leave == Leave::PAUSE_HOME) {
                pauseAndGoHome();
            } else {
                gc().switchMode("menu");
                frames(1);
            }
            EXPECT_EQ(residentFiles(), menu);
            const int reads = engine::Texture::fileReads();
            frames(120);
            EXPECT_EQ(engine::Texture::fileReads(), reads) << "the menu reads nothing";
        }

        Autoplay next(*game);
        int readsOnTrack = 0, before = engine::Texture::fileReads(), airports = 0;
        bool inAirport = false;
        ASSERT_TRUE(playUntil(next, [&] {
            const int now = engine::Texture::fileReads();
            if (onTrack() && !gc().world()->inAirport) readsOnTrack += now - before;
            before = now;
            if (gc().mode() != "game1" || !gc().world()) return false;
            if (gc().world()->inAirport && !inAirport) ++airports;
            inAirport = gc().world()->inAirport;
            return airports == 2;
        }));
        EXPECT_EQ(readsOnTrack, 0);
        EXPECT_EQ(weakEnvPages(), (std::set<std::string>{"env3.png", "env4.png"}));
        pauseAndGoHome();
        EXPECT_EQ(residentFiles(), menu);
    }
}

// A fast start runs past environments and airports at full speed: what it reaches is read
// under the start screen, by the distance bought.
TEST_F(EnvPagesRun, AFastStartReadsAheadWhatItRunsPast) {
    struct Case {
        double metres;
        std::set<std::string> pages;
    } cases[] = {
        {500, {"env2.png"}},
        {1000, {"env2.png"}},
        {1250, {"env2.png", "env3.png"}},
        {1500, {"env2.png", "env3.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        freshGame();
        Autoplay player(*game);
        ASSERT_TRUE(playUntil(player, [&] { return dialogClass() == "StartScreen"; }));
        gc().world()->addPowerup({"fast_start", c.metres, 0, {}});
        EXPECT_EQ(weakEnvPages(), c.pages);
        int readsOnTrack = 0, before = engine::Texture::fileReads();
        ASSERT_TRUE(playUntil(player, [&] {
            const int now = engine::Texture::fileReads();
            if (onTrack() && !gc().world()->inAirport) readsOnTrack += now - before;
            before = now;
            return onTrack() && gc().rules().distance() >= gc().world()->fastForwardTo + 1000;
        }));
        EXPECT_EQ(readsOnTrack, 0);
    }
}
