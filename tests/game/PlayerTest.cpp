/*
 * Checks how the player's record is loaded, read, changed and saved, from single getters up to the
 * whole game. Most tests store a JSON text, build a Player over it and compare what the getters
 * return; a second Player built afterwards shows what really reached the disk. The record has to
 * be in the folder before the Player or Game is made, because loading happens during construction.
 * Damaged records are written as raw files, with a digest computed separately where the load has
 * to get past that check.
 */
#include "game/Player.h"

#include <gtest/gtest.h>

#include <memory>

#include "config/Config.h"
#include "engine/scene/TextBox.h"
#include "game/DialogController.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "game/Hud.h"
#include "game/dialogs/Dialog.h"
#include "skeleton/Skeleton.h"
#include "tests/automation/RunSki.h"
#include "tests/services/SaveFixture.h"

namespace {

// Writes a record as the game would, so that it passes the digest check.
void store(const std::string& text) {
    // The text is parsed first, so it must be valid JSON. Saving through UserData writes the
    // digest along with the record, which writeFile alone does not.
    UserData data(Player::FILE_NAME);
    data.set(engine::Json::parse(text));
    data.save();
}

// A player over the stored record; the load lines are not the subject here.
std::unique_ptr<Player> player() {
    ::testing::internal::CaptureStderr();
    // Construction loads the record, so each call is an independent reading of the files as they
    // are now.
    auto p = std::make_unique<Player>();
    ::testing::internal::GetCapturedStderr();
    return p;
}

// A headless game over the record in the folder.
std::unique_ptr<Game> startGame(const std::filesystem::path& documents) {
    GameOptions o;
    o.headless = true;
    o.seed = 1;
    o.bundle = SKI_TEST_BUNDLE;
    o.documents = documents.string() + "/";
    ::testing::internal::CaptureStderr();
    auto game = std::make_unique<Game>(o);
    ::testing::internal::GetCapturedStderr();
    return game;
}

}  // namespace

using PlayerTest = SaveFixture;

TEST_F(PlayerTest, NewPlayerDefaults) {
    auto p = player();
    EXPECT_EQ(p->getCoinBalance(), 500);
    EXPECT_EQ(p->balanceFormatted(), "500");
    EXPECT_TRUE(p->getFlag("sounds", true));
    EXPECT_TRUE(p->getFlag("music", true));
    EXPECT_FALSE(p->getNumber("best_meters"));
    EXPECT_TRUE(p->getFtue().empty());
    EXPECT_TRUE(p->getUpgrades().empty());
    // The defaults live in the getters: reading 500 coins or a switch that is on puts nothing into
    // the record.
    EXPECT_EQ(p->data(), engine::Json::object());
}

TEST_F(PlayerTest, StoredValuesWinOverDefaults) {
    // Zero, false, an empty string and an empty list are real values and must not give way to the
    // fallback. A stored null does, just like a missing key.
    store(R"({"balance":0,"sounds":false,"music":true,"name":"","list":[],"gone":null,"best_meters":812.5})");
    auto p = player();
    const engine::Json fallback = "fallback";
    struct Case {
        const char* key;
        engine::Json expected;
    } cases[] = {
        {"balance", 0},     {"sounds", false},    {"music", true},        {"name", ""}, {"list", engine::Json::array()},
        {"gone", fallback}, {"absent", fallback}, {"best_meters", 812.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p->getValue(c.key, fallback), c.expected);
    }
    EXPECT_FALSE(p->getValue("absent"));
    EXPECT_EQ(p->getCoinBalance(), 0);  // not the default 500
    EXPECT_FALSE(p->getFlag("sounds", true));
    EXPECT_EQ(p->getNumber("best_meters"), 812.5);
}

TEST_F(PlayerTest, EveryWriteIsSavedWithTheKeysItDoesNotKnow) {
    store(R"({"future_key":{"a":[1,2]},"balance":40})");
    auto p = player();
    p->setValue("sounds", false);
    p->awardCoins(25);
    p->addFtue("FtueBear");
    p->addFtue("FtueIce");
    p->addUpgrade("magnet_2");
    // Each call saved at once: a fresh player sees all of it.
    auto q = player();
    EXPECT_EQ(q->data(), p->data());
    EXPECT_FALSE(q->getFlag("sounds", true));
    // The 40 stored coins plus the 25 awarded.
    EXPECT_EQ(q->getCoinBalance(), 65);
    EXPECT_EQ(q->getFtue(), (std::vector<std::string>{"FtueBear", "FtueIce"}));
    EXPECT_TRUE(q->hasFtue("FtueIce"));
    EXPECT_FALSE(q->hasFtue("FtueBox"));
    EXPECT_TRUE(q->hasUpgrade("magnet_2"));
    EXPECT_FALSE(q->hasUpgrade("magnet_3"));
    // A key that no getter asks for keeps its nested value through all these saves.
    EXPECT_EQ(q->data()["future_key"], engine::Json::parse(R"({"a":[1,2]})"));
}

// Spending more than the balance leaves 0 and no debt: 300 - 301 gives 0, not -1. The fresh player
// in the loop shows that the clamped value is also the saved one.
TEST_F(PlayerTest, CoinsNeverGoBelowZero) {
    struct Case {
        long long balance, amount, after;
    } cases[] = {{300, 299, 1}, {300, 300, 0}, {300, 301, 0}, {300, 5000, 0}, {300, 0, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        store(R"({"balance":)" + std::to_string(c.balance) + "}");
        auto p = player();
        p->subtractCoins(c.amount);
        EXPECT_EQ(p->getCoinBalance(), c.after);
        EXPECT_EQ(player()->getCoinBalance(), c.after);
    }
}

TEST_F(PlayerTest, CanAffordUpToTheBalance) {
    store(R"({"balance":199})");
    auto p = player();
    EXPECT_TRUE(p->canAfford(198));
    EXPECT_TRUE(p->canAfford(199));
    EXPECT_FALSE(p->canAfford(200));
}

// Below 2000 the number stands as it is. From there it is shown in thousands with one decimal, cut
// and not rounded: 2199 is 2.1k and 19999 is 19.9k. A zero decimal is dropped, so 2099 gives 2k
// and 100050 gives 100k.
TEST_F(PlayerTest, BalanceTexts) {
    struct Case {
        long long balance;
        const char* text;
    } cases[] = {{0, "0"},         {500, "500"},     {1999, "1999"},   {2000, "2k"},
                 {2099, "2k"},     {2150, "2.1k"},   {2199, "2.1k"},   {10000, "10k"},
                 {12345, "12.3k"}, {19999, "19.9k"}, {100050, "100k"}, {123456, "123.4k"}};
    for (const auto& c : cases) {
        store(R"({"balance":)" + std::to_string(c.balance) + "}");
        EXPECT_EQ(player()->balanceFormatted(), c.text) << c.balance;
    }
}

// Level 1 needs no upgrade. Lower levels need not be owned: coins_4 alone gives level 4. In the
// last row the bare number 7 is an entry of the wrong type and must be passed over without
// trouble.
TEST_F(PlayerTest, PowerupLevelIsTheHighestOwned) {
    struct Case {
        const char* upgrades;
        int fastStart, magnet, coins;
    } cases[] = {
        {"[]", 1, 1, 1},
        {R"(["magnet_2","magnet_3","magnet_4","magnet_5"])", 1, 5, 1},
        {R"(["fast_start_2","fast_start_3"])", 3, 1, 1},
        {R"(["fast_start_3","fast_start_2"])", 3, 1, 1},  // the highest, not the last bought
        {R"(["coins_4"])", 1, 1, 4},
        {R"(["magnet_2","coins_3","fast_start_4"])", 4, 2, 3},
        // Rows without a powerup never count, nor handles the catalogue does not know.
        {R"(["life_restore","extra_life","magnet_final","magnet_9",7])", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upgrades);
        store(std::string(R"({"upgrades":)") + c.upgrades + "}");
        auto p = player();
        EXPECT_EQ(p->getPowerupLevel("fast_start"), c.fastStart);
        EXPECT_EQ(p->getPowerupLevel("magnet"), c.magnet);
        EXPECT_EQ(p->getPowerupLevel("coins"), c.coins);
    }
}

TEST_F(PlayerTest, ValuesOfTheWrongTypeReadAsAbsent) {
    DEBUG = true;  // a hand-edited file loads
    writeFile(Player::FILE_NAME, R"({"balance":"lots","sounds":"no","ftue":["FtueBear",3,null,"FtueIce"],)"
                                 R"("upgrades":"magnet_5","best_meters":"far"})");
    auto p = player();
    EXPECT_EQ(p->getCoinBalance(), 500);
    EXPECT_TRUE(p->getFlag("sounds", true));
    // Entries that are not strings are left out, and the others keep their order.
    EXPECT_EQ(p->getFtue(), (std::vector<std::string>{"FtueBear", "FtueIce"}));
    EXPECT_TRUE(p->getUpgrades().empty());
    EXPECT_EQ(p->getPowerupLevel("magnet"), 1);
    EXPECT_FALSE(p->getNumber("best_meters"));
    // A string stands where the list should be, so the first purchase has to start a new list in
    // its place.
    p->addUpgrade("magnet_2");
    EXPECT_EQ(p->getUpgrades(), std::vector<std::string>{"magnet_2"});
    p->awardCoins(10);
    // The unreadable balance counts as the default, so the award builds on it: 500 + 10.
    EXPECT_EQ(p->getCoinBalance(), 510);
}

// Screens turn the balance and the best into whole numbers: a best of 1.7e308 once showed as
// "-9223372036854775808m" and a balance of -1e23 as negative.
TEST_F(PlayerTest, NumbersOutOfRangeAreBroughtIntoItWhenLoaded) {
    // The coin limit is 10^15, shown as 1000000000000k, and the metre limit is 10^9, so a best of
    // 1e9 passes unchanged while 1000000000.5 is cut back to it. Values below zero become 0. A
    // balance also loses its fraction, 12.75 giving 12, but a best keeps it.
    const long long coins = Player::COINS_LIMIT;
    const double far = Player::METERS_LIMIT;
    struct Case {
        // Kept as text and pasted into the JSON as it is, since some of these do not fit a long
        // long: 18446744073709551615 is 2^64 - 1 and would turn into -1 if forced into a signed
        // 64-bit number.
        const char* balance;
        const char* best;
        long long shownBalance;
        const char* balanceText;
        // -1 marks a best that reads as absent; a loaded best cannot be negative, so the two do
        // not mix.
        double shownBest;
    } cases[] = {
        {"12.75", "812.5", 12, "12", 812.5},
        {"-3.5", "-0.25", 0, "0", 0},
        {"-1e23", "1.7e308", 0, "0", far},
        {"1e300", "-1.7e308", coins, "1000000000000k", 0},
        {"18446744073709551615", "1e9", coins, "1000000000000k", far},
        {"-9223372036854775808", "1000000000.5", 0, "0", far},
        {"\"lots\"", "\"far\"", 500, "500", -1},  // the wrong type reads as absent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.balance) + " " + c.best);
        store(std::string(R"({"balance":)") + c.balance + R"(,"best_meters":)" + c.best + "}");
        auto p = player();
        EXPECT_EQ(p->getCoinBalance(), c.shownBalance);
        EXPECT_EQ(p->balanceFormatted(), c.balanceText);
        EXPECT_EQ(p->getNumber("best_meters").value_or(-1), c.shownBest);
        // What the next save writes is in range too.
        p->awardCoins(3);
        // An award must not push the balance past the limit: 12 becomes 15, but a balance at the
        // limit stays there.
        EXPECT_EQ(player()->getCoinBalance(), std::min(c.shownBalance + 3, coins));
        EXPECT_EQ(player()->getNumber("best_meters").value_or(-1), c.shownBest);
    }
}

TEST_F(PlayerTest, OutOfRangeRecordShowsInRangeOnTheHudAndTheStartScreen) {
    store(R"({"balance":-1e23,"best_meters":1.7e308})");
    auto game = startGame(dir);
    GameController& gc = game->controller();
    // The frame count is bounded, so a game that does not reach the menu fails at the assert below
    // and does not hang.
    for (int i = 0; i < 3600 && gc.mode() != "menu"; ++i) game->frame();
    gc.switchMode("game1", true);
    for (int i = 0; i < 90; ++i) game->frame();
    ASSERT_EQ(gc.currentDialogClass(), "StartScreen");
    EXPECT_EQ(gc.dialogController()->currentDialog()->skeleton->textboxes.at("SCORE")->string(), "0");
    // The text is read straight after this call, without waiting for a frame to refresh it.
    gc.hud()->update();
    EXPECT_EQ(static_cast<engine::TextBox&>(*gc.hud()->gameHud.at("best_box").prop).string(), "1000000'000m");
    game.reset();
}

TEST_F(PlayerTest, ControllerTakesTheSwitchesFromTheRecord) {
    struct Case {
        const char* record;
        bool sounds, music;
    } cases[] = {
        {"{}", true, true}, {R"({"sounds":false})", false, true}, {R"({"music":false,"sounds":true})", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        store(c.record);
        auto game = startGame(dir);
        ASSERT_NE(game->controller().player(), nullptr);
        // Starting the game must not write defaults into the record: an empty one stays empty,
        // although both switches come out on.
        EXPECT_EQ(game->controller().player()->data(), engine::Json::parse(c.record));
        EXPECT_EQ(config.audio.sounds_on, c.sounds);
        EXPECT_EQ(config.audio.music_on, c.music);
        game.reset();
        // Start-up reloaded the configuration; the next case stores into the same folder.
        config.client.documents_path = dir.string() + "/";
    }
}

// The level comes from the upgrades owned for that handle alone: with magnet_5 in the record,
// coins are still offered at their first level, 1.2.
TEST_F(PlayerTest, PowerupOfferedAtTheOwnedLevel) {
    struct Case {
        const char* upgrades;
        const char* handle;
        double value;
        const char *title1, *title2;
    } cases[] = {
        {"[]", "fast_start", 500, "Fast start", "500m"},
        {R"(["fast_start_2"])", "fast_start", 750, "Fast start", "750m"},
        {R"(["magnet_2","magnet_3"])", "magnet", 1.5, "50%", "more magnets"},
        {R"(["magnet_2","magnet_3","magnet_4","magnet_5"])", "magnet", 1.8, "70%", "more magnets"},
        {R"(["magnet_5"])", "coins", 1.2, "20%", "more coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handle) + " " + c.upgrades);
        store(std::string(R"({"upgrades":)") + c.upgrades + "}");
        auto p = player();
        const PowerupLevel* level = p->currentPowerupLevel(c.handle);
        ASSERT_NE(level, nullptr);
        EXPECT_DOUBLE_EQ(level->value, c.value);
        EXPECT_EQ(level->titles[0], c.title1);
        EXPECT_EQ(level->titles[1], c.title2);
    }
    // An upgrade that is not a powerup has no level, so callers get a null pointer and must check
    // before reading it.
    EXPECT_EQ(player()->currentPowerupLevel("extra_life"), nullptr);
}

// A record with a matching digest and a value 60 000 levels deep crashed the game on every
// start: the first save recursed through it.
TEST_F(PlayerTest, ADeeplyNestedRecordIsDamagedAndTheGameSavesOn) {
    // The brackets balance, so the text is valid JSON and only its depth is wrong.
    const std::string deep = R"({"balance":777,"deep":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    for (bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "alone");
        // Each round starts from an empty folder, or files of the round before could stand in for
        // a missing backup.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (withBackup) {
            store(R"({"balance":640})");
            // The good record and its digest are copied to the backup names before the deep text
            // replaces the main file.
            writeFile(UserData::backupName(Player::FILE_NAME), *readFile(Player::FILE_NAME));
            writeFile(UserData::backupName(Player::FILE_NAME) + ".hash",
                      *readFile(std::string(Player::FILE_NAME) + ".hash"));
        }
        writeFile(Player::FILE_NAME, deep);
        // The digest matches the deep text, so that check lets it pass and the depth has to be
        // caught separately.
        writeFile(std::string(Player::FILE_NAME) + ".hash", UserData::digest(deep));
        auto p = player();
        // 777 would mean that part of the damaged record was used. It is dropped as a whole: the
        // backup gives 640, and without one the default of 500 applies.
        EXPECT_EQ(p->getCoinBalance(), withBackup ? 640 : 500);
        EXPECT_FALSE(p->getValue("deep"));
        const engine::Json copy = p->data();
        p->addFtue("FtueHero");
        p->awardCoins(1);
        // The saves must have replaced the damaged file, since a fresh player reads back the same
        // data.
        EXPECT_EQ(player()->data(), p->data());
        EXPECT_TRUE(player()->hasFtue("FtueHero"));
    }
}

// The real game over a 60 000-deep record with its digest: it ended with "Segmentation fault"
// at the first save (Brek's hint after GO), on every start. Its console lines go to standard
// error, so standard output holds only the answers.
TEST_F(PlayerTest, TheGameStartsAndSavesOverADeeplyNestedRecord) {
    const std::string deep = R"({"balance":777,"deep":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    writeFile(Player::FILE_NAME, deep);
    writeFile(std::string(Player::FILE_NAME) + ".hash", UserData::digest(deep));
    // The script goes through the menu and the start screen into a run, with frames between the
    // taps for screens to come up, and dumps the state once the hint has been saved. Both runs use
    // the same folder, so the second starts on what the first left.
    auto r = runSki("until menu\nframes 150\ntap-slot play_btn_bg\nframes 70\ntap-slot button_go\nframes 80\ndump\n",
                    "", true, dir);
    ASSERT_EQ(r.status, 0) << r.err.substr(0, 300);
    // Position 0 means standard error has to open with these two lines: the digest is accepted
    // first, then the depth is refused.
    EXPECT_EQ(r.err.find("Hash check passed\nDamaged userData: nested deeper than 16\n"), 0u) << r.err.substr(0, 300);
    std::istringstream out(r.out);
    // Searching backwards from position 0 tests only the start of the line, so each line of output
    // has to begin as a JSON object with a key.
    for (std::string line; std::getline(out, line);) EXPECT_EQ(line.rfind("{\"", 0), 0u) << line;
    auto dump = lastJsonLine(r.out);
    EXPECT_EQ(dump["balance"], 500);
    EXPECT_EQ(dump["ftue_seen"], engine::Json::array({"brek"}));

    auto again = runSki("until menu\ndump\n", "", true, dir);
    ASSERT_EQ(again.status, 0) << again.err.substr(0, 300);
    // The first run saved a sound record, so this start passes the digest check, reports no damage
    // and still knows that the hint was seen.
    EXPECT_EQ(again.err.find("Hash check passed\n"), 0u);
    EXPECT_EQ(again.err.find("Damaged"), std::string::npos);
    EXPECT_EQ(lastJsonLine(again.out)["ftue_seen"], engine::Json::array({"brek"}));
}
