// Offers the balance cannot pay look it, and a tap on one answers instead of doing nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Player.h"
#include "game/dialogs/UpgradeLine.h"
#include "game/dialogs/UpgradesScreen.h"
#include "services/AudioService.h"
#include "skeleton/SlotDrawable.h"
#include "tests/dialogs/DialogFixture.h"

namespace {

// Opens screens that sell things at a chosen coin balance and checks how their offers look and
// respond. A drawable's colour override tells a dear offer from an affordable one; a tap on a dear
// one is then judged by the sound played, the unchanged balance and the movement of the price
// text. The sound list is shared by everything the game plays, so tests empty it just before the
// tap they judge.
struct PriceTagTest : DialogFixture {
    Player& player() { return *gc().player(); }
    // The balance goes in before the mode switch, so the start screen comes up with it. The wait
    // is 72 frames (1.2 * 60).
    void openStart(long long balance) {
        player().setValue("balance", balance);
        gc().switchMode("game1", true);
        seconds(1.2);
        ASSERT_EQ(gc().currentDialogClass(), "StartScreen");
    }
    // Not the opposite of plain(): a missing drawable, or an override with red at 0.6 or more, is
    // neither, so expecting either one also catches a missing slot.
    static bool dimmed(const std::shared_ptr<spine::SlotDrawable>& d) {
        return d && d->colorOverride && d->prop->color().r < 0.6f;
    }
    static bool plain(const std::shared_ptr<spine::SlotDrawable>& d) { return d && !d->colorOverride; }
    // Takes the sounds as it counts them, so a second call sees only what played since the first.
    // Exactly one refusal sound passes; two from one tap would not.
    bool refused() {
        auto sounds = audioService().takePlayedSounds();
        return std::count(sounds.begin(), sounds.end(), "not_enough_coins") == 1;
    }
    // The price text moves off its place and comes back to it.
    void expectShaken(const std::shared_ptr<spine::SlotDrawable>& price, engine::Vec2 rest) {
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(price && price->textbox);
        frames(2);
        EXPECT_NE(price->textbox->loc(), rest) << "shaking";
        seconds(0.5);
        EXPECT_NEAR(price->textbox->loc().x, rest.x, 1e-9) << "back in place";
    }
};

TEST_F(PriceTagTest, PowerupsTooDearAreDimmedAndATapRefusesWithASoundAndAShake) {
    openStart(120);  // the fast start costs 200, the magnets 100
    Dialog& start = *dc().currentDialog();
    EXPECT_TRUE(dimmed(start.slotProp("_text-PRICE_1-rc")));
    EXPECT_TRUE(dimmed(start.slotProp("button_plus_1")));
    EXPECT_TRUE(plain(start.slotProp("_text-PRICE_2-rc")));
    EXPECT_TRUE(plain(start.slotProp("button_plus_2")));

    audioService().takePlayedSounds();
    auto price = start.slotProp("_text-PRICE_1-rc");
    // Read before the tap, since afterwards the text is already moving.
    engine::Vec2 rest = price->textbox->loc();
    tapSlot("button_plus_1");
    EXPECT_TRUE(refused());
    EXPECT_EQ(player().getCoinBalance(), 120);
    expectShaken(price, rest);

    // Bought, the magnets leave 20 coins: the more coins offer (150) stays dimmed.
    tapSlot("button_plus_2");
    EXPECT_EQ(player().getCoinBalance(), 20);
    EXPECT_FALSE(refused());
    EXPECT_TRUE(dimmed(start.slotProp("_text-PRICE_3-rc")));
}

TEST_F(PriceTagTest, UpgradeLinesDimWhatTheBalanceCannotPay) {
    openStart(650);
    tapSlot("button_upgrade");
    seconds(1);
    auto& screen = *dynamic_cast<UpgradesScreen*>(dc().currentDialog());
    ASSERT_FALSE(screen.upgradeLines.empty());
    int dim = 0, bright = 0;
    for (const auto& line : screen.upgradeLines) {
        if (!line->upgrade.price) continue;
        auto found = line->skeleton->propsBySlot.find("_text-PRICE-rc");
        ASSERT_NE(found, line->skeleton->propsBySlot.end());
        // Strictly greater: a price of exactly 650 can still be paid.
        bool dear = *line->upgrade.price > 650;
        EXPECT_EQ(dimmed(found->second), dear) << line->upgrade.handle;
        (dear ? dim : bright)++;
    }
    // Without both kinds among the lines, the loop could pass having checked only one side.
    EXPECT_GT(dim, 0);
    EXPECT_GT(bright, 0);

    // The extra life (2000) refuses; the balance stays.
    audioService().takePlayedSounds();
    auto dear = std::find_if(screen.upgradeLines.begin(), screen.upgradeLines.end(),
                             [](const auto& l) { return l->upgrade.price && *l->upgrade.price > 650; });
    ASSERT_NE(dear, screen.upgradeLines.end());
    // Taken from the line's own skeleton, so the press lands on this line's button; its world
    // centre is converted to window coordinates for touch().
    auto buy = (*dear)->skeleton->propsBySlot.at("button_buy");
    engine::Rect b = buy->prop->worldBounds();
    engine::Vec2 at = screen.layer->worldToWnd({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    touch(Touch::TOUCH_DOWN, at);
    touch(Touch::TOUCH_UP, at);
    EXPECT_TRUE(refused());
    EXPECT_EQ(player().getCoinBalance(), 650);
}

TEST_F(PriceTagTest, ASecondBarTooDearIsDimmedAndRefuses) {
    openStart(1100);
    tapSlot("button_go");
    rules().outOfLives();
    seconds(1.3);
    ASSERT_EQ(gc().currentDialogClass(), "EnergyScreen");
    EXPECT_TRUE(plain(dc().currentDialog()->slotProp("_text-PRISE-rc"))) << "200 of 1100";
    // The first purchase takes 200 of 1100, leaving 900, which is short of the 1000 asked the
    // second time.
    tapSlot("button_buy");
    rules().outOfLives();
    seconds(1.3);
    ASSERT_EQ(gc().currentDialogClass(), "EnergyScreen");
    Dialog& energy = *dc().currentDialog();
    EXPECT_TRUE(dimmed(energy.slotProp("_text-PRISE-rc"))) << "1000 of 900";
    EXPECT_TRUE(dimmed(energy.slotProp("button_buy")));
    audioService().takePlayedSounds();
    auto price = energy.slotProp("_text-PRISE-rc");
    engine::Vec2 rest = price->textbox->loc();
    tapSlot("button_buy");
    EXPECT_TRUE(refused());
    EXPECT_EQ(player().getCoinBalance(), 900);
    expectShaken(price, rest);
}

}  // namespace
