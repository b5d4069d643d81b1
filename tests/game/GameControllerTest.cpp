#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/Autoplay.h"
#include "config/Config.h"
#include "engine/io/Files.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Prop.h"
#include "engine/scene/Texture.h"
#include "game/AchTracker.h"
#include "game/Loading.h"
#include "game/Skier.h"
#include "game/World.h"
#include "services/AssetService.h"
#include "services/AtlasScanner.h"
#include "services/AudioService.h"
#include "tests/game/GameFixture.h"

TEST_F(GameFixture, ConstructionEntersLoading) {
    EXPECT_EQ(gc().mode(), "loading");
    EXPECT_TRUE(gc().running());
    ASSERT_EQ(gc().renderTable().size(), 1u);
    EXPECT_EQ(gc().renderTable()[0], gc().loading()->layer());
}

TEST_F(GameFixture, TickLoopsCountFrames) {
    // The loops wait first: tick in every frame from frame 1, tickRare from frame 10.
    struct Case {
        long long frames, tick, rare, mediumRare, extraRare;
    } cases[] = {{1, 1, 0, 0, 0},      {9, 9, 0, 0, 0},       {10, 10, 1, 0, 0},    {30, 30, 3, 1, 0},
                 {299, 299, 29, 9, 0}, {300, 300, 30, 10, 1}, {601, 601, 60, 20, 2}};
    for (const auto& c : cases) {
        frames(c.frames - frame());
        EXPECT_EQ(gc().tickCount(), c.tick) << c.frames;
        EXPECT_EQ(gc().tickRareCount(), c.rare) << c.frames;
        EXPECT_EQ(gc().tickMediumRareCount(), c.mediumRare) << c.frames;
        EXPECT_EQ(gc().tickExtraRareCount(), c.extraRare) << c.frames;
    }
    // Every frame's step is added to the controller's time, whatever the mode.
    EXPECT_NEAR(gc().time(), 601.0 / 60, 1e-9);
}

TEST_F(GameFixture, LoadingSequenceTakesItsFrames) {
    until("menu");
    Loading* l = gc().loading();
    // glow 90, flashes 3 x 4, flicker 10 x 2 x 2, one frame, load, one frame, fade 10.
    EXPECT_EQ(l->stepFrame(1), 1);
    EXPECT_EQ(l->stepFrame(2), 91);
    EXPECT_EQ(l->stepFrame(4), 103);
    EXPECT_EQ(l->stepFrame(5), 143);
    EXPECT_EQ(l->stepFrame(6), 144);
    EXPECT_EQ(l->stepFrame(8), 145);
    EXPECT_EQ(l->stepFrame(9), 155);
    EXPECT_EQ(frame(), 155);
    EXPECT_TRUE(gc().initialized());
    EXPECT_EQ(l->darkProp(), nullptr);  // leaving "loading" destroyed the pictures
}

TEST_F(GameFixture, LoadingColoursFollowTheSequence) {
    auto light = gc().loading()->lightProp();
    EXPECT_EQ(light->color(), (engine::Color{0, 0, 0, 0}));
    frames(1);
    EXPECT_FLOAT_EQ(light->color().b, 1 / 350.0f);
    frames(89);
    EXPECT_FLOAT_EQ(light->color().a, 90 / 550.0f);
    frames(1);  // first flash
    EXPECT_FLOAT_EQ(light->color().a, 1 / 3.0f);
    frames(2);
    EXPECT_EQ(light->color(), (engine::Color{1, 1, 1, 0}));
    frames(10);  // flicker, i = 1
    EXPECT_FLOAT_EQ(light->color().r, 1 - 0.5f / 6);
    EXPECT_FLOAT_EQ(light->color().a, 1 - 0.5f / 11);
    frames(1);
    EXPECT_EQ(light->color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(GameFixture, EnteringLoadingAgainRunsOneSequenceOnNewPictures) {
    Loading* l = gc().loading();
    // From the entry: new pictures, the light one dark, and the whole sequence played once.
    auto oneSequence = [&] {
        long long start = frame();
        audioService().takePlayedSounds();
        ASSERT_NE(l->lightProp(), nullptr);
        ASSERT_NE(l->darkProp(), nullptr);
        EXPECT_EQ(l->layer()->size(), 2u);
        EXPECT_EQ(l->lightProp()->color(), (engine::Color{0, 0, 0, 0}));
        until("menu");
        EXPECT_EQ(frame() - start, 155);  // an older sequence would end it sooner
        EXPECT_EQ(l->stepFrame(1), start + 1);
        auto sounds = audioService().takePlayedSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "loading_animation"), 4);
    };
    frames(50);
    gc().switchMode("loading", true);
    {
        SCOPED_TRACE("forced during loading");
        oneSequence();
    }
    gc().switchMode("loading");
    {
        SCOPED_TRACE("from the menu");
        oneSequence();
    }
}

TEST_F(GameFixture, AModeSwitchDuringLoadingStays) {
    frames(20);
    gc().switchMode("game1");
    frames(200);  // well past the sequence's end
    EXPECT_EQ(gc().mode(), "game1");
    EXPECT_TRUE(gc().initialized());  // the sequence still loaded the game
}

TEST_F(GameFixture, SwitchingToTheCurrentModeWithoutForceDoesNothing) {
    until("menu");
    long long entries = gc().modeEntries();
    gc().switchMode("menu");
    EXPECT_EQ(gc().modeEntries(), entries);
    gc().switchMode("menu", true);
    EXPECT_EQ(gc().modeEntries(), entries + 1);
    EXPECT_EQ(gc().mode(), "menu");
}

TEST_F(GameFixture, BackButtonDebounce) {
    until("menu");
    // In the menu with no screen: left to the system and not recorded.
    EXPECT_FALSE(gc().backButtonPressed());
    startRun();
    EXPECT_TRUE(gc().backButtonPressed());  // pauses
    EXPECT_EQ(gc().currentDialogClass(), "PauseScreen");
    frames(18);                             // 0.3 s
    EXPECT_TRUE(gc().backButtonPressed());  // swallowed
    EXPECT_EQ(gc().mode(), "game1");
    frames(36);  // 0.6 s after the second press
    // The pause screen's back action leaves for the menu.
    EXPECT_TRUE(gc().backButtonPressed());
    EXPECT_EQ(gc().mode(), "menu");
    frames(36);
    EXPECT_FALSE(gc().backButtonPressed());
}

TEST_F(GameFixture, BackButtonWhileLoadingIsLeftToTheSystem) {
    frames(40);  // more than the debounce after the start
    EXPECT_FALSE(gc().backButtonPressed());
    frames(18);  // 0.3 s: swallowed by the debounce, where a press that reached it would be left
    EXPECT_TRUE(gc().backButtonPressed());
    frames(36);  // 0.6 s after the second press
    EXPECT_FALSE(gc().backButtonPressed());
}

TEST_F(GameFixture, CompletionDataListsClearedObstaclesByCount) {
    EXPECT_TRUE(rules().completionData().topObjects.empty());
    for (int i = 0; i < 3; ++i) rules().destroyedObstacle(std::string("Barrel"));
    for (int i = 0; i < 5; ++i) rules().destroyedObstacle(std::string("Fence"));
    rules().destroyedObstacle(std::nullopt);
    auto data = rules().completionData();
    ASSERT_EQ(data.topObjects.size(), 2u);
    EXPECT_EQ(data.topObjects[0].name, "Fence");
    EXPECT_EQ(data.topObjects[0].count, 5);
    EXPECT_EQ(data.topObjects[1].count, 3);
    EXPECT_EQ(data.distance, 0);
    gc().switchMode("game1");
    EXPECT_TRUE(rules().destroyed().empty());  // a run starts with nothing cleared
}

// A run's fills and racers build their skeletons within one frame: loading has already
// parsed every file they use, at the scale they use it, and left posed skeletons of every
// track object kind in the pool.
TEST_F(GameFixture, LoadingReadsTheSkeletonFilesOfTrackObjectsAndRacersAndFillsThePool) {
    until("menu");
    const size_t read = assetService().skeletonFilesRead();
    size_t kinds = 0;
    for (const auto& [name, kind] : config.game.objects) {
        if (!kind.spine) continue;
        ++kinds;
        const double scale = config.size.unpack(kind.spine->scale);
        EXPECT_GT(assetService().pooledCount(AssetService::poolKey(kind.spine->file, scale)), 0u) << name;
        auto skeleton = assetService().spineSkeleton(kind.spine->file, nullptr, {.scale = scale});
        ASSERT_NE(skeleton, nullptr) << name;
        EXPECT_FALSE(skeleton->props.empty()) << name;
    }
    EXPECT_GT(kinds, 10u);
    ASSERT_FALSE(config.game.competitors.empty());
    for (const auto& racer : config.game.competitors) {
        const double scale = config.size.unpack(racer.scale);
        EXPECT_EQ(assetService().pooledCount(AssetService::poolKey(racer.spine, scale)), 1u) << racer.spine;
        auto skeleton = assetService().spineSkeleton(racer.spine, nullptr, {.scale = scale});
        ASSERT_NE(skeleton, nullptr) << racer.spine;
        EXPECT_FALSE(skeleton->props.empty()) << racer.spine;
    }
    EXPECT_EQ(assetService().skeletonFilesRead(), read);
}

// Screens, chasers, the coach, medals, toasts and the magnet come and go through runs that
// lose lives, buy energy and end: none of them reads a skeleton file after loading.
TEST_F(GameFixture, NothingAfterLoadingReadsASkeletonFile) {
    Autoplay autoplay(*game, 2);
    game->setBeforeFrame([&autoplay] { autoplay.act(); });
    until("menu");
    const size_t read = assetService().skeletonFilesRead();
    std::set<std::string> screens;
    for (int i = 0; i < 30000; ++i) {
        game->frame();
        if (auto dialog = gc().currentDialogClass()) screens.insert(*dialog);
    }
    // What the runs showed, so the check above walked over them.
    for (const char* screen : {"StartScreen", "EnergyScreen", "WinScreen"})
        EXPECT_TRUE(screens.count(screen)) << screen;
    EXPECT_GT(gc().achTracker()->getValue("start"), 2);
    EXPECT_EQ(assetService().skeletonFilesRead(), read);
}

// The airport's pictures and every page an environment draws are read at loading or in the
// airport interlude before it, so no frame of a run stops for an image file.
TEST_F(GameFixture, NoRunFrameOutsideTheAirportReadsAnImage) {
    Autoplay autoplay(*game);
    game->setBeforeFrame([&autoplay] { autoplay.act(); });
    until("menu");
    std::set<std::string> envs;
    int airports = 0, readsInRun = 0;
    bool inAirport = false;
    for (int i = 0; i < 60000 && envs.size() < config.game.envs.size() - 1; ++i) {
        const int before = engine::Texture::fileReads();
        game->frame();
        World* world = gc().world();
        // A screen over the run (the start screen) holds it still: a read there costs no frame.
        if (gc().mode() != "game1" || !world || gc().currentDialogClass()) continue;
        envs.insert(world->env);
        if (world->inAirport && !inAirport) ++airports;
        if (!world->inAirport) readsInRun += engine::Texture::fileReads() - before;
        inAirport = world->inAirport;
    }
    // The walk went through every environment of the chain and two airports.
    EXPECT_EQ(envs.size(), config.game.envs.size() - 1);
    EXPECT_GE(airports, 2);
    EXPECT_EQ(readsInRun, 0);
}

// Loading pools enough skeletons of every track object kind for the crowds a run meets, and
// one of every small skeleton object (the magnet sign, chasers, medals, medal shots, toasts),
// so no run frame builds one: a new skeleton and its first pose cost a frame several times over.
TEST_F(GameFixture, NoRunFrameBuildsASkeletonThatLoadingPooled) {
    Autoplay autoplay(*game, 2);
    game->setBeforeFrame([&autoplay] { autoplay.act(); });
    until("menu");
    const std::map<std::string, size_t> pooled = assetService().skeletonsBuilt();
    for (const auto& [name, kind] : config.game.objects) {
        if (!kind.spine) continue;
        EXPECT_TRUE(pooled.count(AssetService::poolKey(kind.spine->file, config.size.unpack(kind.spine->scale))))
            << name;
    }
    for (const auto& [kind, chaser] : config.game.skier.chaser_types)
        EXPECT_TRUE(pooled.count(AssetService::poolKey(chaser.spine.file, config.size.unpack(chaser.spine.scale))))
            << kind;
    bool chased = false, magnet = false;
    for (int i = 0; i < 30000; ++i) {
        game->frame();
        if (Skier* skier = gc().skier()) {
            chased = chased || !skier->chasers.empty();
            magnet = magnet || skier->magnetObject;
        }
    }
    EXPECT_GT(gc().achTracker()->getValue("start"), 2);
    EXPECT_TRUE(chased && magnet) << "the runs met chasers and a magnet";
    for (const auto& [key, count] : pooled) EXPECT_EQ(assetService().skeletonsBuilt().at(key), count) << key;
}

// With a renderer, loading leaves every strong atlas page on the GPU, so neither the menu's
// first frame nor a run's first frame in an environment waits for a page to go up.
TEST(LoadingWithRenderer, EveryStrongAtlasPageIsOnTheGpuWhenTheMenuComes) {
    GameOptions o;
    o.headless = true;
    o.renderOffscreen = true;
    o.seed = 7;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = std::filesystem::temp_directory_path().string() + "/ski_upload_" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(o.documents.value());
    {
        Game game(o);
        if (!engine::Texture::renderer()) GTEST_SKIP() << "the offscreen driver cannot create a renderer here";
        for (int i = 0; i < 600 && game.controller().mode() != "menu"; ++i) game.frame();
        ASSERT_EQ(game.controller().mode(), "menu");
        size_t pages = 0;
        for (const auto& atlas : config.atlases) {
            if (!atlas.strong) continue;
            auto scan = AtlasScanner::scan(engine::files::read(std::string(SKI_TEST_BUNDLE) + atlas.path));
            ASSERT_EQ(scan.outcome, AtlasScanner::Outcome::SCANNED) << atlas.path;
            auto texture = assetService().cachedTexture(scan.image);
            ASSERT_NE(texture, nullptr) << scan.image;
            EXPECT_TRUE(texture->uploaded()) << scan.image;
            ++pages;
        }
        EXPECT_GT(pages, 15u);
    }
    std::filesystem::remove_all(o.documents.value());
}
