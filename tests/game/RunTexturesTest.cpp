#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "automation/Autoplay.h"
#include "engine/scene/Texture.h"
#include "game/Hud.h"
#include "game/RunRules.h"
#include "game/World.h"
#include "tests/dialogs/DialogFixture.h"

// What a run holds and reads of its textures, followed through whole runs.
namespace {

// The image files resident now (rendered texts come and go with what the screens say).
std::set<std::string> residentFiles() {
    std::set<std::string> paths;
    for (const auto& r : engine::Texture::residents())
        if (!r.path.starts_with("text:")) paths.insert(r.path);
    return paths;
}

struct RunTextures : DialogFixture {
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

// Through the whole chain, its three airports and back into its first environment, a run
// reads no image in a frame on the track, and what it holds on the track of its second lap is
// what it held on the track of its first: nothing piles up lap by lap.
TEST_F(RunTextures, AWholeChainReadsNothingOnTheTrackAndHoldsNoMoreOnItsSecondLap) {
    Autoplay autoplay(*game);
    int airports = 0, readsOnTrack = 0, trackFrames = 0, reads = engine::Texture::fileReads();
    bool inAirport = false;
    std::set<std::string> firstLap;
    bool round = playUntil(
        autoplay,
        [&] {
            const int before = reads;
            reads = engine::Texture::fileReads();
            if (gc().mode() != "game1" || !gc().world()) return false;
            World& world = *gc().world();
            if (onTrack() && !world.inAirport) {
                readsOnTrack += reads - before;
                ++trackFrames;
                if (airports == 0 && trackFrames == 600) firstLap = residentFiles();
            }
            if (world.inAirport && !inAirport) ++airports;
            inAirport = world.inAirport;
            return airports == 3 && !inAirport && world.env == config.game.first_env;
        },
        60000);
    ASSERT_TRUE(round) << "the run came round the chain";
    ASSERT_FALSE(firstLap.empty());
    frames(600);
    EXPECT_EQ(readsOnTrack, 0);
    EXPECT_EQ(residentFiles(), firstLap);
}

// Players leave a run at any moment, or play again at once. Whatever the run read ahead (the
// airport's pictures) goes with it: the menu holds what it held before the run and reads
// nothing, and the next run again reads nothing on the track up to its second airport.
TEST_F(RunTextures, LeavingARunEarlyLeavesNothingReadAheadAndTheNextRunReadsNothingOnTheTrack) {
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
        pauseAndGoHome();
        EXPECT_EQ(residentFiles(), menu);
    }
}

// A fast start runs past environments and airports at full speed, and reads nothing on the
// track wherever it lands.
TEST_F(RunTextures, AFastStartReadsNothingOnTheTrack) {
    for (double metres : {500.0, 1000.0, 1250.0, 1500.0}) {
        SCOPED_TRACE(metres);
        freshGame();
        Autoplay player(*game);
        ASSERT_TRUE(playUntil(player, [&] { return dialogClass() == "StartScreen"; }));
        gc().world()->addPowerup({"fast_start", metres, 0, {}});
        int readsOnTrack = 0, trackFrames = 0, before = engine::Texture::fileReads();
        ASSERT_TRUE(playUntil(player, [&] {
            const int now = engine::Texture::fileReads();
            if (onTrack() && !gc().world()->inAirport) {
                readsOnTrack += now - before;
                ++trackFrames;
            }
            before = now;
            return onTrack() && gc().rules().distance() >= gc().world()->fastForwardTo + 1000;
        }));
        EXPECT_GT(trackFrames, 0);
        EXPECT_EQ(readsOnTrack, 0);
    }
}
