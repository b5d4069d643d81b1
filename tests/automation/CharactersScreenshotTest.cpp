/*
 * Plays the real game inside the test process, renders it offscreen and checks characters and HUD
 * by comparing pixels. Each test gets a new game, already stepped to the menu; it starts a run,
 * writes straight into the skier, the rival or the HUD, and steps frames so that the change can
 * show. shot() then saves a PNG and loads it back into the shared image, which the pixel checks
 * read. To compare two moments, a test takes the first picture out with keep() before the next
 * shot() replaces it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "config/Config.h"
#include "config/Screen.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Layer.h"
#include "game/AchTracker.h"
#include "game/Competitor.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Hud.h"
#include "game/Parallax.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/Dialog.h"
#include "game/objects/GameObject.h"
#include "game/skeletons/Chaser.h"
#include "skeleton/Skeleton.h"

namespace {

double u(double designUnits) { return config.size.unpack(designUnits); }

struct Rgb {
    int r, g, b;
};

// The characters on the real bundle through the offscreen renderer. The pictures stay in the
// build tree's screenshots/characters folder for a look.
struct CharactersScreenshotTest : ::testing::Test {
    void SetUp() override {
        folder = std::filesystem::path(SKI_TEST_BUNDLE) / ".." / ".." / "screenshots" / "characters";
        std::filesystem::create_directories(folder);
        // The process id keeps test processes running side by side out of each other's saves, and
        // the removal below clears what an earlier process with the same id may have left.
        documents = std::filesystem::temp_directory_path() / ("ski_shots_" + std::to_string(::getpid()));
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
        GameOptions o;
        o.headless = true;
        o.renderOffscreen = true;
        o.seed = 11;
        o.bundle = SKI_TEST_BUNDLE;
        o.documents = documents.string() + "/";
        game = std::make_unique<Game>(o);
        // Frames between the shots go undrawn: a shot draws its own frame, and drawing every
        // frame through the software rasteriser was nearly all of these tests' time.
        game->engine().setDrawFrames(false);
        // The limit of 3600 frames turns a game that never reaches the menu into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 3600 && gc().mode() != "menu"; ++i) game->frame();
        ASSERT_EQ(gc().mode(), "menu");
    }
    void TearDown() override {
        // The game is destroyed before its documents folder is removed, so it is no longer using
        // the folder by then.
        game.reset();
        std::filesystem::remove_all(documents);
    }
    GameController& gc() { return game->controller(); }
    Skier& skier() { return *gc().skier(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame();
    }
    // A run with the start screen answered and the skier safe from the track.
    void run(const std::string& env = "finland") {
        gc().switchMode("game1", true);
        // Dismisses whatever dialog is current until there is none, so one that opens in place of
        // another is closed too.
        DialogController& dialogs = *gc().dialogController();
        while (Dialog* current = dialogs.currentDialog()) dialogs.dismissDialog(current);
        skier().godmode = true;
        if (env != "finland") {
            gc().world()->setEnv(env);
            frames(150);
        }
    }
    // The converted copy has four bytes a pixel in the order red, green, blue, alpha, which at()
    // and differing() rely on. A failed load is recorded as a test failure but leaves image null
    // and lets the test go on.
    std::string shot(const std::string& name) {
        auto path = (folder / (name + ".png")).string();
        EXPECT_TRUE(game->engine().screenshot(path)) << path;
        SDL_Surface* raw = IMG_Load(path.c_str());
        EXPECT_NE(raw, nullptr) << path;
        if (image) SDL_FreeSurface(image);
        image = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        return path;
    }
    // The last picture's pixel at a point of the main viewport (origin bottom-left).
    Rgb at(engine::Vec2 world) const {
        // Picture rows count down from the top, so on a screen 768 high a point at y 100 is read
        // from row 668. The point's y must be above 0, because 0 would give row 768, one past the
        // last.
        int x = static_cast<int>(world.x), y = static_cast<int>(SCREEN_HEIGHT - world.y);
        const auto* px = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return {px[0], px[1], px[2]};
    }
    // Drawn pixels of the last picture inside a window rectangle that differ from a reference picture.
    static int differing(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int x1, int y1) {
        int n = 0;
        // The right and bottom edges are exclusive and nothing is clipped here, so callers must
        // pass a rectangle that lies inside both pictures.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
                const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
                // A pixel counts when its three channel differences add up to more than 60: 20 in
                // each channel does not count, 21 in one of them and 20 in the others does.
                n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
            }
        return n;
    }
    // Hands the picture to the caller, who must free it; clearing image stops the next shot() from
    // freeing it first.
    SDL_Surface* keep() {
        SDL_Surface* kept = image;
        image = nullptr;
        return kept;
    }

    std::filesystem::path folder, documents;
    std::unique_ptr<Game> game;
    SDL_Surface* image = nullptr;
};

TEST_F(CharactersScreenshotTest, BrekInEachSkinWithHatAndMedal) {
    struct Case {
        const char* env;
        const char* skin;
        const char* hat;
        const char* medal;
    } cases[] = {{"finland", "finland", "hat1", "bronze"},
                 {"colombia-forest", "colombia", "hat2", "silver"},
                 {"sochi-meadow", "sochi", "hat3", "gold"}};
    // All three cases share one game, so the later ones start with the earlier medals already
    // reported and a run already under way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        gc().achTracker()->reportProgress(c.medal, 100);
        frames(330);  // the medal's toast has gone
        run(c.env);
        skier().hat = c.hat;
        skier().setSkin(c.skin);
        frames(40);
        EXPECT_EQ(skier().skin, c.skin);
        EXPECT_EQ(skier().medal, c.medal);
        shot(std::string("brek_") + c.skin);
        EXPECT_NE(image, nullptr);
    }
}

TEST_F(CharactersScreenshotTest, TheRocketAndTheCoach) {
    run();
    frames(30);
    shot("brek_running");
    SDL_Surface* running = keep();
    skier().ffwdStart();
    frames(20);
    shot("rocket");
    // Brek's place on the screen looks different on the rocket.
    int x = static_cast<int>(skier().offset);
    int y = static_cast<int>(SCREEN_HEIGHT - u(600) - SCENE_PADDING);
    // The rectangle holds 120 by 160 pixels, 19200 in all, so about 2 percent of them have to
    // change.
    EXPECT_GT(differing(image, running, x - 60, y - 120, x + 60, y + 40), 400);
    SDL_FreeSurface(running);
    skier().ffwdStop();
    frames(200);
    EXPECT_FALSE(skier().ffwdMode);
    frames(240);  // on to open ground
    skier().godmode = false;
    skier().lives = 0;
    // The fall comes from calling the collision handler directly, so the skier need not reach the
    // obstacle, which is placed three screen widths along.
    skier().onObstacle(*gc().world()->parallaxes.back()->addObject("ice1", SCREEN_WIDTH * 3, 0));
    // At 60 frames a second, 20 frames are a third of a second, short of the coach's call; the 60
    // that follow bring it to 80, well past it.
    frames(20);
    EXPECT_FALSE(skier().coachVisible) << "the controller calls him after half a second";
    shot("fallen");
    SDL_Surface* fallen = keep();
    frames(60);
    ASSERT_TRUE(skier().coachVisible);
    shot("coach");
    // The coach draws where he stands, not hidden behind the scenery.
    engine::Rect box{1e9, 1e9, -1e9, -1e9};
    // The box starts inside out, so the first prop's bounds replace all four sides and later ones
    // can only widen it.
    for (const auto& drawable : skier().coachSkeleton->props) {
        engine::Rect r = drawable->prop->worldBounds();
        box = {std::min(box.xMin, r.xMin), std::min(box.yMin, r.yMin), std::max(box.xMax, r.xMax),
               std::max(box.yMax, r.yMax)};
    }
    // The skier's layer looks through a camera at (0, -padding).
    const int width = static_cast<int>(SCREEN_WIDTH), height = static_cast<int>(SCREEN_HEIGHT);
    int x0 = std::clamp(static_cast<int>(box.xMin), 0, width), x1 = std::clamp(static_cast<int>(box.xMax), 0, width);
    // The box's top edge, yMax, becomes the smaller row. Clamping keeps the rectangle inside the
    // picture for differing().
    int y0 = std::clamp(static_cast<int>(height - box.yMax - SCENE_PADDING), 0, height);
    int y1 = std::clamp(static_cast<int>(height - box.yMin - SCENE_PADDING), 0, height);
    ASSERT_GT((x1 - x0) * (y1 - y0), 0);
    // At least a fifth of the box must change: a box of 100 by 200 needs more than 4000 pixels.
    EXPECT_GT(differing(image, fallen, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 5);
    SDL_FreeSurface(fallen);
}

TEST_F(CharactersScreenshotTest, ChasersAtFullLivesAndAtOne) {
    run();
    frames(150);
    ASSERT_TRUE(skier().chasersVisible);
    EXPECT_GE(skier().chasersOffset, 0);
    shot("chasers_full_lives");
    SDL_Surface* full = keep();
    skier().lives = 1;
    // Two frames are enough for the new life count to act, while the scenery moves little between
    // the pictures.
    frames(2);
    shot("chasers_one_life");
    // A third of the approach is u(333) further forward: the chasers cover new ground behind Brek.
    int x0 = static_cast<int>(u(400)), x1 = static_cast<int>(skier().offset);
    EXPECT_GT(differing(image, full, x0, SCREEN_HEIGHT / 3, x1, SCREEN_HEIGHT - 40), 2000);
    SDL_FreeSurface(full);
}

TEST_F(CharactersScreenshotTest, VantrelOvertakesOnTheSochiTrack) {
    run("sochi-track");
    Competitor& rival = *gc().competitor();
    ASSERT_TRUE(rival.hasSkeleton());
    // The rival starts well ahead and drifts back towards the skier, so after ten frames it should
    // still be in front.
    rival.offset = skier().offset + u(500);
    rival.offset_v = u(-150);
    rival.order = Competitor::ORDER_FRONT;
    gc().updateRenderTable();
    frames(10);
    shot("vantrel_overtaking");
    EXPECT_GT(rival.offset, skier().offset);
}

TEST_F(CharactersScreenshotTest, TheHudWithAHalfRefilledHeartAndAMedalPhoto) {
    gc().player()->addUpgrade("life_restore");
    run();
    // One and a half lives leave the second heart half full, which is why the elements ending in 2
    // are measured.
    skier().lives = 1.5;
    frames(1);
    shot("hud_half_heart");
    Hud& hud = *gc().hud();
    engine::Rect heart = hud.gameHud.at("life_heart_2").prop->worldBounds();
    engine::Rect outline = hud.gameHud.at("life_outline_2").prop->worldBounds();
    double middle = (heart.yMin + heart.yMax) / 2;
    Rgb filled = at({heart.xMin + (heart.xMax - heart.xMin) * 0.3, middle});
    // Taken 85 percent of the way across the outline, not the heart, so the point does not depend
    // on how cropping affects the heart's bounds. For an outline from 100 to 140 that is 134.
    Rgb empty = at({outline.xMax - (outline.xMax - outline.xMin) * 0.15, middle});
    EXPECT_GT(filled.r, filled.g + 60) << "the kept half is the red heart";
    EXPECT_LT(empty.r, empty.g + 60) << "the cropped half shows no red";
    hud.addMedal("gold");
    // Long enough for the photo to appear, yet short enough that the notification is still active
    // when checked.
    frames(50);
    shot("hud_medal_photo");
    EXPECT_TRUE(hud.notificationActive);
}

}  // namespace
