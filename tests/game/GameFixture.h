#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/Engine.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/RunRules.h"
#include "services/AudioService.h"

// A whole headless game on the real bundle, with its documents in a fresh folder.
struct GameFixture : ::testing::Test {
    void SetUp() override {
        documents =
            std::filesystem::temp_directory_path() / ("ski_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        newGame();
    }
    // A new game over an empty documents folder, in place of the one before.
    void newGame() {
        game.reset();
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
        GameOptions o;
        o.headless = true;
        o.seed = 7;
        o.bundle = SKI_TEST_BUNDLE;
        o.documents = documents.string() + "/";
        game = std::make_unique<Game>(o);
        // Tests read the sounds the game plays, as the automation does.
        audioService().recordPlayedSounds(true);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(documents);
    }
    void frames(long long n) {
        for (long long i = 0; i < n; ++i) game->frame();
    }
    long long frame() { return game->engine().clock.frame(); }
    GameController& gc() { return game->controller(); }
    RunRules& rules() { return gc().rules(); }
    // Runs until the mode is reached; fails the test after `limit` frames.
    void until(const std::string& mode, long long limit = 3600) {
        for (long long i = 0; i < limit && gc().mode() != mode; ++i) game->frame();
        ASSERT_EQ(gc().mode(), mode);
    }

    // Takes every screen away at once, the newest first.
    void closeScreens() {
        DialogController& dialogs = *gc().dialogController();
        while (Dialog* current = dialogs.currentDialog()) dialogs.dismissDialog(current);
    }
    // Enters a run and closes its start screen, so the run moves.
    void startRun(bool force = false) {
        gc().switchMode("game1", force);
        closeScreens();
    }

    std::filesystem::path documents;
    std::unique_ptr<Game> game;
};
