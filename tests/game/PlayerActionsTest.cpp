/*
 * Drives a live game through its dialogs with taps and clock steps, and watches the file
 * operations that follow. In the first test a case runs before, act and check in turn, with the
 * recorder created between before and act, so saves made while setting up are not counted. The
 * record in memory is then compared with a fresh load from disk. The second test makes writes fail
 * and expects purchases to hold in memory while the stored record stays as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "config/Config.h"
#include "game/Player.h"
#include "game/World.h"
#include "services/UserData.h"
#include "tests/dialogs/DialogFixture.h"
#include "tests/services/FileSteps.h"

namespace {

// Each thing the player does is one save of the whole record, so a crash keeps all of it or
// none of it: a purchase once saved the balance and then the upgrade, game over the coins and
// then the best distance.
struct PlayerActionsTest : DialogFixture {
    Player& player() { return *gc().player(); }
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }

    // A run with its start screen up, at this balance.
    void openStart(long long balance) {
        player().setValue("balance", balance);
        gc().switchMode("game1", true);
        seconds(1.2);
        ASSERT_EQ(dialogClass(), "StartScreen");
    }
    // A slot can stand in a dialog more than once, like the buy button of each row; n counts from
    // 0. A failed assert leaves this helper but not its caller.
    void tapNth(const std::string& slot, size_t n) {
        auto centres = dc().currentDialog()->slotCentres(slot);
        ASSERT_GT(centres.size(), n) << slot;
        touch(Touch::TOUCH_DOWN, centres[n]);
        touch(Touch::TOUCH_UP, centres[n]);
    }
    // The record as the next start loads it.
    engine::Json onDisk() {
        // A second UserData reads the files again, so the result owes nothing to the player's copy
        // in memory.
        UserData disk(Player::FILE_NAME);
        ::testing::internal::CaptureStderr();
        disk.load();
        ::testing::internal::GetCapturedStderr();
        return disk.get();
    }
};

TEST_F(PlayerActionsTest, EachActionIsOneSaveOfTheWholeRecord) {
    const double metre = config.size.unpack(config.game.metrics.meterInUnits);
    struct Case {
        const char* name;
        std::function<void()> before, act, check;
    } cases[] = {
        {"an upgrade",
         [&] {
             openStart(5000);
             tapSlot("button_upgrade");
             seconds(1);
             ASSERT_EQ(dialogClass(), "UpgradesScreen");
         },
         [&] { tapNth("button_buy", 0); },
         [&] {
             EXPECT_EQ(player().getCoinBalance(), 4800);
             EXPECT_TRUE(player().hasUpgrade("fast_start_2"));
         }},
        {"a powerup", [&] { openStart(1000); }, [&] { tapSlot("button_plus_1"); },
         [&] { EXPECT_EQ(player().getCoinBalance(), 800); }},
        {"an energy bar",
         [&] {
             openStart(1100);
             tapSlot("button_go");
             rules().outOfLives();
             seconds(1.3);
             ASSERT_EQ(dialogClass(), "EnergyScreen");
         },
         [&] { tapSlot("button_buy"); }, [&] { EXPECT_EQ(player().getCoinBalance(), 900); }},
        {"game over with a new best",
         [&] {
             openStart(300);
             tapSlot("button_go");
             // With no best on record, 150.5 must become one; the 37 coins make 300 + 37 = 337.
             player().data().erase("best_meters");
             gc().world()->collectedCoins = 37;
             rules().setDistance(150.5 * metre);
             rules().outOfLives();
             seconds(1.3);
             ASSERT_EQ(dialogClass(), "EnergyScreen");
             tapSlot("button_finish");
         },
         [&] { seconds(1.7); },  // game over a second after FINISH, its screen half a second later
         [&] {
             EXPECT_EQ(player().getCoinBalance(), 337);
             EXPECT_DOUBLE_EQ(player().getNumber("best_meters").value_or(0), 150.5);
         }},
        {"game over below the best",
         [&] {
             openStart(300);
             tapSlot("button_go");
             // 900 is above the 150.5 of this run, so it must survive while the coins still come
             // in: 300 + 12 = 312.
             player().setValue("best_meters", 900);
             gc().world()->collectedCoins = 12;
             rules().setDistance(150.5 * metre);
         },
         [&] { rules().gameOver(); },
         [&] {
             EXPECT_EQ(player().getCoinBalance(), 312);
             EXPECT_EQ(player().getNumber("best_meters"), 900);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeScreens();
        c.before();
        // An assert inside a lambda returns from the lambda alone, so the test has to stop here
        // itself.
        if (::testing::Test::HasFatalFailure()) return;
        FileSteps steps;
        c.act();
        const auto renames = steps.named(FileSteps::Step::RENAME);
        // A save puts the record in place by a rename to its name, so two saves would count 2 and
        // a lost one 0.
        EXPECT_EQ(std::count(renames.begin(), renames.end(), Player::FILE_NAME), 1);
        c.check();
        EXPECT_EQ(onDisk(), player().data());
    }
}

TEST_F(PlayerActionsTest, PlayGoesOnWhenTheDiskIsFull) {
    openStart(5000);
    tapSlot("button_upgrade");
    seconds(1);
    ASSERT_EQ(dialogClass(), "UpgradesScreen");
    const engine::Json before = onDisk();
    // The hook returns the errno for a step, and 0 lets the step through: writes fail, the rest
    // goes ahead.
    FileSteps full([](int, const FileSteps::Seen& seen) { return seen.step == FileSteps::Step::WRITE ? ENOSPC : 0; });
    ::testing::internal::CaptureStderr();
    tapNth("button_buy", 0);
    seconds(1);  // the line of the next level comes in
    tapNth("button_buy", 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The whole text is compared, so two purchases on a full disk must print one line between
    // them. It names the temporary file of the backup, the first write to fail.
    EXPECT_EQ(err, "Couldnt save userData: write " + documents.string() + "/" +
                       UserData::backupName(Player::FILE_NAME) + ".tmp: No space left on device\n");
    EXPECT_EQ(player().getCoinBalance(), 5000 - 200 - 200);
    EXPECT_TRUE(player().hasUpgrade("fast_start_2"));
    EXPECT_TRUE(player().hasUpgrade("magnet_2"));
    EXPECT_EQ(dialogClass(), "UpgradesScreen");
    EXPECT_EQ(onDisk(), before);
}

}  // namespace
