/*
 * Checks how Player reads its saved record, fills in for missing or unusable values, and saves
 * changes. A test usually stores a record, builds a player over it and asks for values; building
 * another player afterwards shows whether a change reached the file and not just memory. The
 * record is found through the documents folder in the configuration, so that folder must be set
 * before anything is stored. The controller test goes further and starts a whole Game over the
 * same record.
 */
#include "game/Player.h"

#include <gtest/gtest.h>

#include <memory>

#include "config/Config.h"
#include "game/Game.h"
#include "game/GameController.h"
#include "tests/services/SaveFixture.h"

namespace {

// Writes a record as the game would, so that it passes the digest check.
void store(const std::string& text) {
    UserData data(Player::FILE_NAME);
    data.set(engine::Json::parse(text));
    data.save();
}

// A player over the stored record; the load lines are not the subject here.
std::unique_ptr<Player> player() {
    ::testing::internal::CaptureStdout();
    // The record is read during construction, so store() has to come before this call; a player
    // that already exists is not expected to notice a later store().
    auto p = std::make_unique<Player>();
    ::testing::internal::GetCapturedStdout();
    return p;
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
    // The 500 coins and the switched-on sounds are supplied when they are read. The record itself
    // stays empty, so defaults are not written to it merely by loading.
    EXPECT_EQ(p->data(), engine::Json::object());
}

// A stored 0, false, empty string or empty list counts as a value and beats the fallback. Null is
// treated like a missing key.
TEST_F(PlayerTest, StoredValuesWinOverDefaults) {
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

// A write must keep the whole record, including keys this code has no use for, or data such as
// future_key would be lost at the first save. The balance goes from 40 to 40 + 25 = 65.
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
    EXPECT_EQ(q->getCoinBalance(), 65);
    EXPECT_EQ(q->getFtue(), (std::vector<std::string>{"FtueBear", "FtueIce"}));
    EXPECT_TRUE(q->hasFtue("FtueIce"));
    EXPECT_FALSE(q->hasFtue("FtueBox"));
    EXPECT_TRUE(q->hasUpgrade("magnet_2"));
    EXPECT_FALSE(q->hasUpgrade("magnet_3"));
    EXPECT_EQ(q->data()["future_key"], engine::Json::parse(R"({"a":[1,2]})"));
}

// Taking more than there is succeeds and leaves zero: 300 - 301 gives 0, not -1. Code that must
// refuse a purchase has to ask canAfford first.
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
        // Read again through a new player, so the limited value is known to be saved as well.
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

// Below 2000 the number is written out. From there it is given in thousands with one decimal, cut
// off rather than rounded, and a zero decimal is dropped: 2199 gives 2.1k, 2099 gives 2k and 19999
// gives 19.9k.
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

// With no upgrade owned the level is 1, not 0. Lower levels need not be present: coins_4 alone
// gives 4. Entries that are not strings, such as the 7 below, are passed over.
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
    // Written straight to the file and not through store(), so the record does not go through
    // UserData's save.
    writeFile(Player::FILE_NAME, R"({"balance":"lots","sounds":"no","ftue":["FtueBear",3,null,"FtueIce"],)"
                                 R"("upgrades":"magnet_5","best_meters":"far"})");
    auto p = player();
    EXPECT_EQ(p->getCoinBalance(), 500);
    EXPECT_TRUE(p->getFlag("sounds", true));
    // One bad entry does not spoil a list: the number and the null are dropped and the strings
    // keep their order. A value that is no list at all, as with upgrades, reads as empty.
    EXPECT_EQ(p->getFtue(), (std::vector<std::string>{"FtueBear", "FtueIce"}));
    EXPECT_TRUE(p->getUpgrades().empty());
    EXPECT_EQ(p->getPowerupLevel("magnet"), 1);
    EXPECT_FALSE(p->getNumber("best_meters"));
    // Adding to the unusable value starts a new list, so the old text magnet_5 does not come back
    // as an upgrade.
    p->addUpgrade("magnet_2");
    EXPECT_EQ(p->getUpgrades(), std::vector<std::string>{"magnet_2"});
    // The unreadable balance counts as the default here too, giving 500 + 10 = 510.
    p->awardCoins(10);
    EXPECT_EQ(p->getCoinBalance(), 510);
}

// Fractions are rounded down, so -3.5 becomes -4 and not -3. Values outside plus or minus 10^15
// are held at that limit; 18446744073709551615, the largest unsigned 64-bit number, would not fit
// a long long.
TEST_F(PlayerTest, BalanceOfAFractionOrOutOfRangeIsWholeCoins) {
    struct Case {
        const char* stored;
        long long balance;
    } cases[] = {{"12.75", 12},
                 {"-3.5", -4},
                 {"1e300", 1'000'000'000'000'000LL},
                 {"18446744073709551615", 1'000'000'000'000'000LL},
                 {"-1e300", -1'000'000'000'000'000LL}};
    for (const auto& c : cases) {
        store(std::string(R"({"balance":)") + c.stored + "}");
        EXPECT_EQ(player()->getCoinBalance(), c.balance) << c.stored;
    }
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
        GameOptions o;
        o.headless = true;
        o.seed = 1;
        o.bundle = SKI_TEST_BUNDLE;
        // The closing slash is part of the setting here, as it is where the folder is restored
        // below.
        o.documents = dir.string() + "/";
        ::testing::internal::CaptureStdout();
        auto game = std::make_unique<Game>(o);
        ::testing::internal::GetCapturedStdout();
        ASSERT_NE(game->controller().player(), nullptr);
        // Starting the game must not write its default switches into the record: an empty one is
        // still empty.
        EXPECT_EQ(game->controller().player()->data(), engine::Json::parse(c.record));
        EXPECT_EQ(config.audio.sounds_on, c.sounds);
        EXPECT_EQ(config.audio.music_on, c.music);
        // The game is destroyed before the folder is set back and the next record is stored.
        game.reset();
        // Start-up reloaded the configuration; the next case stores into the same folder.
        config.client.documents_path = dir.string() + "/";
    }
}

// The offer follows the highest owned level of the same powerup: magnet_3 gives 1.5, and owning
// magnet_5 leaves coins at their first level with 1.2. With nothing owned, fast_start is offered
// at its first level with 500.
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
        // Stops the test here on null, because the following lines read through the pointer.
        ASSERT_NE(level, nullptr);
        EXPECT_DOUBLE_EQ(level->value, c.value);
        EXPECT_EQ(level->titles[0], c.title1);
        EXPECT_EQ(level->titles[1], c.title2);
    }
    // An upgrade without powerup levels gives null, so callers must check before using the result.
    EXPECT_EQ(player()->currentPowerupLevel("extra_life"), nullptr);
}
