/*
 * Drives the dialogs around a run (start, upgrades, pause, energy and result) by taps on named
 * skeleton slots, then reads back textboxes, slot colours, the player's record and the world. The
 * helper openStart() sets the balance, enters the run and waits out the opening, and
 * openUpgrades() builds on it. Time moves through seconds() and frames(), so the order of tap,
 * wait and check matters: fades, refreshed texts and follow-up dialogs come some time after their
 * cause. Many balances and waits lie just beside a limit, so a changed price or delay shows up as
 * a failure here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/Config.h"
#include "game/AchTracker.h"
#include "game/Player.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/EnergyScreen.h"
#include "game/dialogs/PauseScreen.h"
#include "game/dialogs/StartScreen.h"
#include "game/dialogs/UpgradeLine.h"
#include "game/dialogs/UpgradesScreen.h"
#include "game/dialogs/WinScreen.h"
#include "services/AudioService.h"
#include "skeleton/AnimationState.h"
#include "tests/dialogs/DialogFixture.h"

namespace {
// World units in one metre, so that tests can state distances in metres: 500 * metre() is where a
// 500 m fast start ends.
double metre() { return config.size.unpack(config.game.metrics.meterInUnits); }
}  // namespace

// The accessors look up the current player, world and dialog on each call instead of keeping them,
// because switching mode puts another world in place and taps change the dialog on top.
struct RunScreensTest : DialogFixture {
    Player& player() { return *gc().player(); }
    World& world() { return *gc().world(); }
    std::string dialogClass() { return gc().currentDialogClass().value_or("none"); }
    // Reads a textbox of the dialog on top. An absent dialog, skeleton or tag records a failure
    // and gives "", so the test goes on instead of dereferencing null. The default-made iterator
    // is not compared with end(), since the checks of d and its skeleton come first and cut the
    // expression short.
    std::string text(const std::string& tag) {
        Dialog* d = dc().currentDialog();
        auto box = d && d->skeleton ? d->skeleton->textboxes.find(tag) : decltype(d->skeleton->textboxes.end()){};
        EXPECT_TRUE(d && d->skeleton && box != d->skeleton->textboxes.end()) << tag;
        return d && d->skeleton && box != d->skeleton->textboxes.end() ? box->second->string() : "";
    }
    // A run with its start screen up and its opening played, at this balance.
    StartScreen& openStart(long long balance) {
        // The balance goes in before the mode switch, so the start screen is already built from
        // it.
        player().setValue("balance", balance);
        gc().switchMode("game1", true);
        seconds(1.2);
        EXPECT_EQ(dialogClass(), "StartScreen");
        return *dynamic_cast<StartScreen*>(dc().currentDialog());
    }
    // Reaches the upgrades through the start screen's own button, so a start screen lies beneath
    // the one returned. The reference holds just as long as that dialog exists.
    UpgradesScreen& openUpgrades(long long balance) {
        openStart(balance);
        tapSlot("button_upgrade");
        seconds(1);  // the panel's opening and the five lines' entrances
        EXPECT_EQ(dialogClass(), "UpgradesScreen");
        return *dynamic_cast<UpgradesScreen*>(dc().currentDialog());
    }
    // Taps the n-th drawable of the slot, counted from the top, among the dialog's skeletons.
    void tapNth(const std::string& slot, size_t n) {
        Dialog* dialog = dc().currentDialog();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's next
        // checks still run.
        ASSERT_NE(dialog, nullptr) << "no dialog is up to press " << slot;
        // The positions are taken once, before the press, so that down and up land on the same
        // point even if the press changes the lines.
        auto centres = dialog->slotCentres(slot);
        ASSERT_GT(centres.size(), n) << slot;
        touch(Touch::TOUCH_DOWN, centres[n]);
        touch(Touch::TOUCH_UP, centres[n]);
    }
    // Plain strings compare by value and print readably when a check fails, which pointers to
    // upgrades would not.
    static std::vector<std::string> handles(const std::vector<const Upgrade*>& list) {
        std::vector<std::string> out;
        for (const Upgrade* u : list) out.push_back(u->handle);
        return out;
    }
    // An upgrade line has a skeleton of its own, so text(), which searches the dialog's skeleton,
    // does not reach it. A missing tag throws from at().
    static std::string lineText(const UpgradeLine& line, const std::string& tag) {
        return line.skeleton->textboxes.at(tag)->string();
    }
};

TEST_F(RunScreensTest, StartScreenShowsTheRecordAndTheOffersAtThePlayersLevels) {
    player().addUpgrade("fast_start_2");
    player().addUpgrade("magnet_2");
    player().addUpgrade("magnet_3");
    // The levels owned decide the offers: fast_start_2 lifts the start to 750m and magnet_3 gives
    // 50%, while coins, with no upgrade, stays at 20%.
    openStart(1999);
    EXPECT_EQ(text("SCORE"), "1999");
    EXPECT_EQ(text("YOU_HAVE"), "YOU HAVE");
    EXPECT_EQ(text("GO"), "GO!");
    EXPECT_EQ(text("POWERUP_1_INFO"), "Fast start");
    EXPECT_EQ(text("POWERUP_1_INFO_1"), "750m");
    EXPECT_EQ(text("POWERUP_2_INFO"), "50%");
    EXPECT_EQ(text("POWERUP_2_INFO_1"), "more magnets");
    EXPECT_EQ(text("POWERUP_3_INFO"), "20%");
    EXPECT_EQ(text("PRICE_1"), "200");
    EXPECT_EQ(text("PRICE_2"), "100");
    EXPECT_EQ(text("PRICE_3"), "150");
    // fast_start_3 400, magnet_4 800, coins_2 200, life_restore 600, extra_life 2000: not the last.
    EXPECT_EQ(text("AMOUNT_UPGRADES"), "4");
    // The override maps a slot's name to the image put in it. The space in "powerup _icon_1"
    // belongs to the name and must stay for the lookup to succeed.
    const auto& images = dc().currentDialog()->skeleton->options.attachmentOverride;
    EXPECT_EQ(images.at("powerup _icon_1"), "powerups/pu_fast_start.png");
    EXPECT_EQ(images.at("powerup _icon_3"), "powerups/pu_coins.png");
}

// Each powerup once per run, while the coins last; the balance text follows at once.
TEST_F(RunScreensTest, PowerupsAreBoughtOnceEachWhileAffordable) {
    // 320 pays for the fast start (320 - 200 = 120), not for the coins at 150, and then for the
    // magnet (120 - 100 = 20).
    StartScreen& start = openStart(320);
    struct Step {
        const char* slot;
        long long balance;
        std::vector<std::string> owned;
    } steps[] = {{"button_plus_1", 120, {"fast_start"}},
                 {"button_plus_1", 120, {"fast_start"}},    // bought already
                 {"powerup _icon_3", 120, {"fast_start"}},  // 150: too dear
                 {"powerup _icon_2", 20, {"fast_start", "magnet"}}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.slot);
        tapSlot(s.slot);
        EXPECT_EQ(player().getCoinBalance(), s.balance);
        EXPECT_EQ(text("SCORE"), std::to_string(s.balance));
        std::vector<std::string> owned;
        // The world lists powerups in the order they were bought, which is why the magnet is at
        // index 1 further down.
        for (const auto& p : world().powerups) owned.push_back(p.handle);
        EXPECT_EQ(owned, s.owned);
    }
    EXPECT_DOUBLE_EQ(world().fastForwardTo, 500 * metre());
    EXPECT_DOUBLE_EQ(world().powerups[1].value, 1.3);
    seconds(0.4);
    // The bought ones' buttons and prices have faded; the third is still offered.
    for (const char* slot : {"button_plus_1", "icon-plus_1", "_text-PRICE_1-rc", "coin_2"})
        EXPECT_EQ(start.slotProp(slot)->prop->color().a, 0) << slot;
    // The refused tap on the third powerup must not have set off its fade.
    EXPECT_GT(start.slotProp("button_plus_3")->prop->color().a, 0.5);
    EXPECT_GT(start.slotProp("powerup _icon_1")->prop->color().a, 0.5) << "the icon stays";
}

// Each powerup by its plus button and by its icon, at its own price, with its own effect.
TEST_F(RunScreensTest, EachPowerupIsBoughtByItsButtonAndByItsIcon) {
    struct Case {
        int i;
        const char* handle;
        long long price;
    } cases[] = {{1, "fast_start", 200}, {2, "magnet", 100}, {3, "coins", 150}};
    for (const auto& c : cases)
        for (const char* slot : {"button_plus_", "powerup _icon_"}) {
            std::string name = slot + std::to_string(c.i);
            SCOPED_TRACE(name);
            // A new run for each slot, so that the balance is back at 1000 and no powerup is left
            // over from the turn before.
            openStart(1000);
            tapSlot(name);
            EXPECT_EQ(player().getCoinBalance(), 1000 - c.price);
            ASSERT_EQ(world().powerups.size(), 1u);
            EXPECT_EQ(world().powerups[0].handle, c.handle);
            // The effects not bought must keep their neutral values: 0 for the fast-forward target
            // and 1 for a probability factor.
            EXPECT_DOUBLE_EQ(world().fastForwardTo, c.i == 1 ? 500 * metre() : 0);
            EXPECT_DOUBLE_EQ(world().probabilityModifier("magnet"), c.i == 2 ? 1.3 : 1);
            EXPECT_DOUBLE_EQ(world().probabilityModifier("coin"), c.i == 3 ? 1.2 : 1);
        }
}

// A covered start screen is rebuilt when it comes back; what was bought fades again half a
// second later and cannot be bought twice.
TEST_F(RunScreensTest, BoughtPowerupsFadeAgainWhenTheStartScreenIsRebuilt) {
    openStart(500);
    tapSlot("button_plus_2");
    // Presenting another dialog covers the start screen, and dismissing it below brings the start
    // screen back to the top.
    std::make_shared<PauseScreen>(dc())->present();
    auto& pause = *dc().currentDialog();
    seconds(1);
    dc().dismissDialog(&pause);
    auto& start = *dynamic_cast<StartScreen*>(dc().currentDialog());
    // 0.4 s falls before the half-second mark, so the button still has its full colour. The 0.5 s
    // that follow reach 0.9 s, past that mark and the fade itself.
    seconds(0.4);
    EXPECT_GT(start.slotProp("button_plus_2")->prop->color().a, 0.5) << "rebuilt in the skeleton's colours";
    seconds(0.5);
    EXPECT_EQ(start.slotProp("button_plus_2")->prop->color().a, 0);
    EXPECT_EQ(start.slotProp("_text-PRICE_2-rc")->prop->color().a, 0);
    EXPECT_GT(start.slotProp("button_plus_3")->prop->color().a, 0.5);
    // The faded button can still be tapped, but the balance stays at 500 - 100 = 400 and no second
    // magnet is added.
    tapSlot("button_plus_2");
    EXPECT_EQ(player().getCoinBalance(), 400);
    EXPECT_EQ(world().powerups.size(), 1u);
}

TEST_F(RunScreensTest, TheUpgradesBadgeShowsOnlyWhenSomethingIsAffordable) {
    // One coin below the cheapest upgrades. At 200 three become affordable together, so the badge
    // goes from 0 straight to 3.
    StartScreen& start = openStart(199);
    auto badge = [&] { return start.slotProp("amount_upgrades"); };
    EXPECT_EQ(text("AMOUNT_UPGRADES"), "0");
    // The badge is hidden by overriding its colour with alpha 0. Without the override the
    // skeleton's own colour applies again.
    EXPECT_TRUE(badge()->colorOverride);
    EXPECT_EQ(badge()->prop->color().a, 0);
    EXPECT_EQ(start.slotProp("_text-AMOUNT_UPGRADES-cc")->prop->color().a, 0);
    // The texts follow the record within 30 frames.
    player().setValue("balance", 200);
    frames(30);
    EXPECT_EQ(text("AMOUNT_UPGRADES"), "3");
    EXPECT_EQ(text("SCORE"), "200");
    EXPECT_FALSE(badge()->colorOverride);
    // The colour is read one frame after the override is seen released, which leaves the skeleton
    // an update in which to set it.
    frames(1);
    EXPECT_GT(badge()->prop->color().a, 0.5);
}

TEST_F(RunScreensTest, GoStartsTheRunAndCountsThePowerupsBought) {
    openStart(500);
    tapSlot("button_plus_2");
    // Read before the tap, because the check is on the increase by one and not on a total that
    // earlier starts may have raised.
    double starts = gc().achTracker()->getValue("start");
    tapSlot("button_go");
    EXPECT_EQ(dialogClass(), "none");
    EXPECT_EQ(gc().achTracker()->getValue("start"), starts + 1);
    EXPECT_EQ(gc().achTracker()->getValue("powerup_magnet"), 1);
    EXPECT_EQ(gc().achTracker()->getValue("powerup_coins"), 0);
    // Distance must grow after the dialog has closed, which shows that the run is really moving
    // and not just uncovered.
    double before = rules().distance();
    frames(10);
    EXPECT_GT(rules().distance(), before);
}

TEST_F(RunScreensTest, HomeAndBackOnTheStartScreenGoToTheMenu) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        // Reopened on each turn, since leaving by either way ends in the menu.
        openStart(500);
        if (back)
            dc().currentDialog()->backAction();
        else
            tapSlot("button_home");
        EXPECT_EQ(gc().mode(), "menu");
        EXPECT_EQ(dialogClass(), "none");
    }
}

TEST_F(RunScreensTest, UpgradesOverlapTheStartScreenWhichKeepsUpdatingUnderneath) {
    UpgradesScreen& upgrades = openUpgrades(5000);
    // The covered dialog waits in the queue while the upgrades screen is the current one. The
    // pointer is kept to check later that the very same object comes back.
    Dialog* start = dc().queue().back().get();
    EXPECT_EQ(start->className(), "StartScreen");
    EXPECT_TRUE(start->isVisible);
    ASSERT_EQ(upgrades.upgradeLines.size(), 5u);
    const char* expected[] = {"FAST START", "MORE MAGNETS", "MORE COINS", "RESTORE LIFE", "EXTRA LIFE"};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(lineText(*upgrades.upgradeLines[k], "UPDATE_DISCRIPTION_1"), expected[k]);
        EXPECT_EQ(upgrades.upgradeLines[k]->index, static_cast<int>(k));
    }
    EXPECT_EQ(lineText(*upgrades.upgradeLines[0], "PRICE"), "200");
    // The second description gives the step being bought, from the present value to the next: 500m
    // to 750m.
    EXPECT_EQ(lineText(*upgrades.upgradeLines[0], "UPDATE_DISCRIPTION_2"), "500m \u00bb 750m");
    // Lines stand one under another, from the panel down.
    for (size_t k = 1; k < 5; ++k)
        EXPECT_LT(upgrades.upgradeLines[k]->skeleton->prop->loc().y,
                  upgrades.upgradeLines[k - 1]->skeleton->prop->loc().y);

    tapNth("button_buy", 0);  // fast_start_2
    EXPECT_EQ(player().getCoinBalance(), 4800);
    EXPECT_TRUE(player().hasUpgrade("fast_start_2"));
    // The line is found by its index field and not by its place in the vector, since the purchase
    // puts a new line where the bought one stood.
    auto top = std::find_if(upgrades.upgradeLines.begin(), upgrades.upgradeLines.end(),
                            [](const auto& l) { return l->index == 0; });
    ASSERT_NE(top, upgrades.upgradeLines.end());
    EXPECT_EQ((*top)->upgrade.handle, "fast_start_3");
    EXPECT_EQ(lineText(**top, "PRICE"), "400");
    // Still five lines after the purchase: the next level replaces the bought one in its row and
    // does not add a row.
    EXPECT_EQ(upgrades.upgradeLines.size(), 5u);
    EXPECT_EQ(upgrades.upgrades.size(), 6u);
    // The start screen below shows the new level and balance within 30 frames.
    frames(30);
    EXPECT_EQ(start->skeleton->textboxes.at("POWERUP_1_INFO_1")->string(), "750m");
    // Larger balances are shortened: 4800 reads "4.8k", while 1999 is written out in full in the
    // first test.
    EXPECT_EQ(start->skeleton->textboxes.at("SCORE")->string(), "4.8k");

    auto startSkeleton = start->skeleton;
    tapSlot("button_home");
    seconds(0.1);
    EXPECT_EQ(dc().currentDialog(), start);
    // Unlike a return from the pause screen, closing the overlapping upgrades keeps the skeleton
    // that was there.
    EXPECT_EQ(start->skeleton, startSkeleton) << "not rebuilt";
}

TEST_F(RunScreensTest, TheLinesComeInOneAfterAnother) {
    openStart(500);
    tapSlot("button_upgrade");
    // Fetched here and not through openUpgrades(), whose wait of a second would let the lines
    // finish coming in.
    auto& upgrades = *dynamic_cast<UpgradesScreen*>(dc().currentDialog());
    // A line counts as entered once the first prop of its skeleton has been put on a layer; until
    // then it exists but is not shown.
    auto onLayer = [&] {
        int n = 0;
        for (const auto& line : upgrades.upgradeLines) n += line->skeleton->props.front()->prop->layer() != nullptr;
        return n;
    };
    EXPECT_EQ(onLayer(), 0);
    frames(7);  // 0.117 s
    EXPECT_EQ(onLayer(), 1);
    frames(12);  // 0.317 s
    EXPECT_EQ(onLayer(), 3);
    // 31 frames in all make 0.517 s. The counts 1, 3 and 5 at 0.117, 0.317 and 0.517 s fit a line
    // every tenth of a second.
    frames(12);
    EXPECT_EQ(onLayer(), 5);
}

// The last priced level of a chain gives way to the chain's final row: full marks, no button.
TEST_F(RunScreensTest, BuyingAChainsLastPricedLevelLeavesALineWithoutABuyButton) {
    for (const char* h : {"coins_2", "coins_3", "coins_4"}) player().addUpgrade(h);
    UpgradesScreen& upgrades = openUpgrades(1500);
    // The order of this list is the order of the rows, so coins_5 is the third and is pressed as n
    // = 2 below.
    EXPECT_EQ(handles(UpgradesScreen::availableUpgrades(player())),
              (std::vector<std::string>{"fast_start_2", "magnet_2", "coins_5", "life_restore", "extra_life"}));
    // coins_5 costs the whole 1500, so a balance equal to the price is enough.
    tapNth("button_buy", 2);
    EXPECT_EQ(player().getCoinBalance(), 0);
    auto line = std::find_if(upgrades.upgradeLines.begin(), upgrades.upgradeLines.end(),
                             [](const auto& l) { return l->index == 2; });
    ASSERT_NE(line, upgrades.upgradeLines.end());
    EXPECT_EQ((*line)->upgrade.handle, "coins_final");
    EXPECT_EQ(lineText(**line, "PRICE"), "");
    const auto& images = (*line)->skeleton->options.attachmentOverride;
    for (const char* slot : {"button_buy", "button_buy_ad", "coin"}) EXPECT_EQ(images.at(slot), "empty.png") << slot;
    // A filled mark is the skeleton's own image, so it shows as the absence of an override.
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(images.count("circle_" + std::to_string(k))) << "filled " << k;
    // Its empty button buys nothing, even with coins.
    player().setValue("balance", 5000);
    // The slot is still found under its empty image, so n = 2 keeps pointing at the coins row.
    tapNth("button_buy", 2);
    EXPECT_EQ(player().getCoinBalance(), 5000);
    EXPECT_FALSE(player().hasUpgrade("coins_final"));
}

TEST_F(RunScreensTest, LevelMarksShowTheDotsFilledAndTheRestEmpty) {
    UpgradesScreen& upgrades = openUpgrades(100);
    // life_restore: one mark, empty; fast_start_2: one filled, four empty.
    const auto& life = upgrades.upgradeLines[3]->skeleton->options.attachmentOverride;
    EXPECT_EQ(life.at("circle_1"), "spine/upgrades_screen/circle.png");
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(life.at("circle_" + std::to_string(k)), "empty.png");
    const auto& fast = upgrades.upgradeLines[0]->skeleton->options.attachmentOverride;
    EXPECT_FALSE(fast.count("circle_1"));
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(fast.at("circle_" + std::to_string(k)), "spine/upgrades_screen/circle.png");
    // Too few coins: nothing changes.
    tapNth("button_buy", 0);
    EXPECT_EQ(player().getCoinBalance(), 100);
    EXPECT_EQ(upgrades.upgradeLines[0]->upgrade.handle, "fast_start_2");
}

TEST_F(RunScreensTest, ExtraLifeRaisesTheLivesAtOnce) {
    openUpgrades(2000);
    Skier& skier = *gc().skier();
    // Set after the run has begun, so that the rise can come from the purchase alone. maxLives()
    // is read after it too, and so includes the new upgrade.
    skier.lives = 1;
    tapNth("button_buy", 4);
    EXPECT_TRUE(player().hasUpgrade("extra_life"));
    EXPECT_EQ(skier.lives, skier.maxLives());
}

TEST_F(RunScreensTest, EnergyBarsCost200ThenAThousandAndFinishEndsTheRun) {
    // 1100 covers the first bar at 200 and leaves 900, which is 100 short of the second at 1000.
    openStart(1100);
    tapSlot("button_go");
    rules().outOfLives();
    seconds(1.3);
    ASSERT_EQ(dialogClass(), "EnergyScreen");
    EXPECT_TRUE(dc().currentDialog()->dontPauseSkier());
    EXPECT_EQ(text("PRISE"), "200");
    EXPECT_EQ(text("BUY"), "GET BAR");
    tapSlot("button_buy");
    EXPECT_EQ(player().getCoinBalance(), 900);
    EXPECT_EQ(dialogClass(), "none");
    EXPECT_FALSE(rules().stopped());
    EXPECT_EQ(gc().skier()->lives, 3);

    // Running out again in the same run raises the price; the refused purchase then leaves both
    // coins and dialog as they were.
    rules().outOfLives();
    seconds(1.3);
    ASSERT_EQ(dialogClass(), "EnergyScreen");
    EXPECT_EQ(text("PRISE"), "1000");
    tapSlot("button_buy");  // 900 coins: not enough
    EXPECT_EQ(player().getCoinBalance(), 900);
    EXPECT_EQ(dialogClass(), "EnergyScreen");
    tapSlot("button_finish");
    EXPECT_EQ(dialogClass(), "none");
    EXPECT_TRUE(rules().stopped());
    EXPECT_EQ(gc().skier()->skierAnimationState->current->name, "death_finish");
    EXPECT_FALSE(gc().skier()->coachVisible);
    // Game over a second later, the result screen half a second after that.
    seconds(1.4);
    EXPECT_EQ(dialogClass(), "none");
    seconds(0.2);
    EXPECT_EQ(dialogClass(), "WinScreen");
}

TEST_F(RunScreensTest, TheBackButtonOnTheEnergyScreenFinishesTheRun) {
    // With no coins a bar cannot be bought, so the dialog can close only by finishing.
    openStart(0);
    tapSlot("button_go");
    rules().outOfLives();
    seconds(1.3);
    ASSERT_EQ(dialogClass(), "EnergyScreen");
    frames(40);  // past the back button's debounce
    // True means that the press was taken by the dialog.
    EXPECT_TRUE(gc().backButtonPressed());
    EXPECT_EQ(dialogClass(), "none");
    seconds(1.6);
    EXPECT_EQ(dialogClass(), "WinScreen");
}

// A stat line's bullet shows only with its line.
TEST_F(RunScreensTest, ResultTextsShowDistanceBestAndTheTwoKindsDestroyedMost) {
    // The three cases fill no line, both lines and one line. In the second, Fence with 5 goes
    // ahead of Barrel with 3 although it was hit later, and Ice cube with 1 finds no room.
    struct Case {
        std::vector<std::pair<std::string, int>> destroyed;
        std::string stat1, stat2;
    } cases[] = {{{}, "", ""},
                 {{{"Barrel", 3}, {"Fence", 5}, {"Ice cube", 1}}, "Fence: 5", "Barrel: 3"},
                 {{{"Box", 2}}, "Box: 2", ""}};
    // A bullet is hidden by an override to empty.png, so no override at all counts as shown.
    auto bulletShown = [&](int n) {
        const auto& images = dc().currentDialog()->skeleton->options.attachmentOverride;
        auto image = images.find("stat_mark_" + std::to_string(n));
        return image == images.end() || image->second != "empty.png";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stat1);
        openStart(0);
        tapSlot("button_go");
        // Fractions of a metre are cut, not rounded: 2000.5 shows as 2'000 and 1234.9 as 1'234.
        // The run stays below the best, so the best is unchanged.
        player().setValue("best_meters", 2000.5);
        for (const auto& [name, count] : c.destroyed)
            for (int i = 0; i < count; ++i) rules().destroyedObstacle(name);
        rules().setDistance(1234.9 * metre());
        rules().gameOver();
        // gameOver() is called directly, which leaves just the half second before the result
        // screen to wait for.
        seconds(0.6);
        ASSERT_EQ(dialogClass(), "WinScreen");
        EXPECT_EQ(text("DISTANCE"), "1'234 M");
        EXPECT_EQ(text("YOUR_BEST"), "YOUR BEST: 2'000 M");
        EXPECT_EQ(text("SCORE"), "SCORE:");
        EXPECT_EQ(text("NEVER_GIVE_UP"), "NEVER GIVE UP!");
        EXPECT_EQ(text("STAT1"), c.stat1);
        EXPECT_EQ(text("STAT2"), c.stat2);
        EXPECT_EQ(bulletShown(1), !c.stat1.empty());
        EXPECT_EQ(bulletShown(2), !c.stat2.empty());
    }
}

TEST_F(RunScreensTest, ResultGoStartsANewRunAndHomeGoesToTheMenu) {
    openStart(0);
    tapSlot("button_go");
    rules().gameOver();
    seconds(1.6);
    ASSERT_EQ(dialogClass(), "WinScreen");
    // Kept for the comparison alone; it must not be dereferenced once the new run has replaced the
    // world.
    World* old = gc().world();
    tapSlot("button_go");
    EXPECT_EQ(gc().mode(), "game1");
    EXPECT_NE(gc().world(), old);
    EXPECT_EQ(dialogClass(), "StartScreen");
    EXPECT_TRUE(dc().queue().empty()) << "the result screen is gone, not covered";

    // The same wait as in openStart(), for the new start screen's opening to finish before its
    // button is tapped.
    seconds(1.2);
    tapSlot("button_go");
    rules().gameOver();
    seconds(1.6);
    ASSERT_EQ(dialogClass(), "WinScreen");
    tapSlot("button_home");
    EXPECT_EQ(gc().mode(), "menu");
    EXPECT_EQ(dialogClass(), "none");
}

TEST_F(RunScreensTest, PauseHoldsTheRunUntilContinueHasClosed) {
    openStart(0);
    player().addFtue("brek");  // a player who has met Brek: no hint holds the run after GO
    tapSlot("button_go");
    frames(30);
    gc().pause();
    seconds(1);
    ASSERT_EQ(dialogClass(), "PauseScreen");
    EXPECT_EQ(text("TITLE"), "PAUSED");
    EXPECT_EQ(text("CONTINUE_2"), "PLEASE HIT CONTINUE TO\u2026");
    // The distance on hold is compared exactly: it must not move while the dialog is up, nor
    // during its closing.
    double held = rules().distance();
    tapSlot("button_continue");
    seconds(0.2);
    EXPECT_EQ(dialogClass(), "PauseScreen") << "closing";
    EXPECT_EQ(rules().distance(), held);
    // 0.4 s after the tap the dialog has closed, and the run moves again within two frames.
    seconds(0.2);
    EXPECT_EQ(dialogClass(), "none");
    frames(2);
    EXPECT_GT(rules().distance(), held);

    gc().pause();
    seconds(1);
    // The slot is spelt "batton_home" on this dialog, unlike "button_home" on the others, and the
    // name must match.
    tapSlot("batton_home");
    EXPECT_EQ(gc().mode(), "menu");
}
