/*
 * Turns the configured powerups into offers at the player's level and sells them for coins into
 * the current world. setPowerups fills the list that the texts, icons and buy buttons all read,
 * where element n belongs to the skeleton slots numbered n + 1. A tap runs through buyPowerup,
 * which charges the player, adds the powerup to the world, fades that offer's button and dims what
 * the smaller balance no longer covers. The world, not this screen, remembers what was bought, so
 * havePowerup is asked afresh each time.
 */
#include "game/dialogs/StartScreen.h"

#include <algorithm>

#include "common/tools.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "game/AchTracker.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/dialogs/PriceTag.h"
#include "game/dialogs/UpgradesScreen.h"
#include "skeleton/Skeleton.h"

namespace {
constexpr double HIDE_BOUGHT_DELAY = 0.5;
constexpr double HIDE_DURATION = 0.3;

// Builds a numbered slot or text tag: nth("POWERUP_", 2, "_INFO") gives "POWERUP_2_INFO".
std::string nth(const std::string& prefix, int i, const std::string& suffix = "") {
    return prefix + std::to_string(i) + suffix;
}
}  // namespace

StartScreen::StartScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.start_screen) {
    // Filled here because strings and attachmentOverride read the list to dress the skeleton.
    setPowerups();
}

void StartScreen::setPowerups() {
    powerups.clear();
    Player* player = gameController ? gameController->player() : nullptr;
    for (const Powerup& p : config.game.powerups) {
        // Without a player the first level stands in, so a catalogue entry needs at least one
        // level.
        const PowerupLevel* level = player ? player->currentPowerupLevel(p.handle) : &p.levels.front();
        // A skipped entry leaves no gap: if the second of three has no level, the third becomes
        // offer 2 and uses the slots ending in 2. Slot numbers count offers, not catalogue
        // entries.
        if (!level) continue;
        powerups.push_back({p.handle, p.icon, p.price, level->value, level->titles});
    }
}

bool StartScreen::havePowerup(const Offer& powerup) {
    World* world = gameController ? gameController->world() : nullptr;
    if (!world) return false;
    return std::any_of(world->powerups.begin(), world->powerups.end(),
                       [&](const PowerupRecord& r) { return r.handle == powerup.handle; });
}

int StartScreen::upgradesAvailable() {
    return static_cast<int>(UpgradesScreen::affordableUpgrades(*gameController->player()).size());
}

std::map<std::string, std::string> StartScreen::strings() const {
    Player& player = *gameController->player();
    std::map<std::string, std::string> texts = {{"GO", "GO!"},
                                                {"GRAB_POWERUP", "GRAB POWERUPS!"},
                                                {"START_YOUR_TRIP", "START YOUR TRIP!"},
                                                {"UPGRADES", "UPGRADES"},
                                                {"YOU_HAVE", "YOU HAVE"},
                                                {"AMOUNT_UPGRADES", std::to_string(upgradesAvailable())},
                                                {"SCORE", player.balanceFormatted()}};
    // Offer 0 fills POWERUP_1_INFO, POWERUP_1_INFO_1 and PRICE_1.
    for (size_t n = 0; n < powerups.size(); ++n) {
        int i = static_cast<int>(n) + 1;
        texts[nth("POWERUP_", i, "_INFO")] = powerups[n].titles[0];
        texts[nth("POWERUP_", i, "_INFO_1")] = powerups[n].titles[1];
        texts[nth("PRICE_", i)] = std::to_string(powerups[n].price);
    }
    return texts;
}

std::map<std::string, std::string> StartScreen::attachmentOverride() const {
    std::map<std::string, std::string> images;
    for (size_t n = 0; n < powerups.size(); ++n)
        images[nth("powerup _icon_", static_cast<int>(n) + 1)] = powerups[n].icon;
    return images;
}

std::map<std::string, spine::Actions> StartScreen::actions() {
    auto self = weakSelf<StartScreen>();
    std::map<std::string, spine::Actions> a;
    a["button_home"] = button(engine::guarded(self, [](StartScreen& s) { s.backAction(); }));
    a["button_go"] = button(engine::guarded(self, [](StartScreen& s) { s._go(); }));
    a["button_upgrade"] = button(engine::guarded(
        self, [](StartScreen& s) { std::make_shared<UpgradesScreen>(*s.dialogController)->present(); }));
    // All three places get an action however many offers there are. The size is checked at the
    // tap, since tickRare rebuilds the list while the screen is up; with two offers, a tap on
    // place 3 does nothing. Button and icon share one action.
    for (int i = 1; i <= 3; ++i) {
        auto buy = button(engine::guarded(self, [i](StartScreen& s) {
            if (i <= static_cast<int>(s.powerups.size())) s.buyPowerup(s.powerups[i - 1], i);
        }));
        a[nth("button_plus_", i)] = buy;
        a[nth("powerup _icon_", i)] = buy;
    }
    return a;
}

void StartScreen::backAction() {
    gameController->switchMode("menu");
    dismiss();
}

void StartScreen::_go() {
    // Counts one use for each offer the world holds, then one start: two powerups held make three
    // reports.
    if (AchTracker* tracker = gameController->achTracker()) {
        for (const Offer& p : powerups)
            if (havePowerup(p)) tracker->reportIncrement("powerup_" + p.handle, 1);
        tracker->reportIncrement("start", 1);
    }
    dismiss();
    World* world = gameController->world();
    // The "brek" lesson is skipped when the player has had it or the world has a fast-forward
    // target. A null world does not hold it back.
    if (gameController->player()->hasFtue("brek") || (world && world->fastForwardTo != 0)) return;
    auto brek = config.game.ftue.classes.find("brek");
    double delay = brek != config.game.ftue.classes.end() ? brek->second.delay.value_or(1) : 1;
    // Captures nothing, because this screen has already been dismissed when it runs. The tutorial
    // is looked up at that moment and may be absent.
    performInMode(delay, [] {
        if (TutorialTouchReceiver* tutorial = gameController->touchRoute().tutorial) tutorial->showFtue("brek", {});
    });
}

void StartScreen::show() {
    Dialog::show();
    showPrices();
    // Powerups the world already holds when the screen opens lose their buttons here; showPrices
    // has left their colours alone. The weak reference and the skeleton check cover a screen
    // closed during the delay.
    performAfterDelay(HIDE_BOUGHT_DELAY, engine::guarded(weakSelf<StartScreen>(), [](StartScreen& self) {
                          if (!self.skeleton) return;
                          for (size_t n = 0; n < self.powerups.size(); ++n)
                              if (havePowerup(self.powerups[n])) self.hidePowerupButton(static_cast<int>(n) + 1);
                      }));
}

// Every check comes before the charge, so an early return costs no coins. A second tap on the same
// offer stops at the first line, because the world then holds it.
void StartScreen::buyPowerup(const Offer& powerup, int i) {
    if (havePowerup(powerup)) return;
    Player& player = *gameController->player();
    World* world = gameController->world();
    if (!world) return;
    if (!player.canAfford(powerup.price)) {
        if (skeleton) PriceTag::refuse(*skeleton, nth("_text-PRICE_", i, "-rc"));
        return;
    }
    player.subtractCoins(powerup.price);
    world->addPowerup({powerup.handle, powerup.value, powerup.price, powerup.titles});
    // Shows the new balance at once instead of waiting for the next tickRare.
    if (skeleton && skeleton->textboxes.count("SCORE"))
        skeleton->textboxes["SCORE"]->setString(player.balanceFormatted());
    hidePowerupButton(i);
    // The other offers are judged against what is left: with 100 coins and prices of 60 and 50,
    // buying the first leaves 40 and dims the second.
    showPrices();
}

void StartScreen::showPrices() {
    if (!skeleton) return;
    Player& player = *gameController->player();
    for (size_t n = 0; n < powerups.size(); ++n) {
        // A bought powerup's button is on its way out; its colours are the hiding's.
        if (havePowerup(powerups[n])) continue;
        int i = static_cast<int>(n) + 1;
        PriceTag::show(*skeleton, {nth("_text-PRICE_", i, "-rc"), nth("coin_", i), nth("button_plus_", i)},
                       player.canAfford(powerups[n].price));
    }
}

// The overrides keep the skeleton from writing its own colour and scale over the tweens. Only the
// button pieces change scale; price and coin just fade. Slots without a prop are skipped.
void StartScreen::hidePowerupButton(int i) {
    auto& tweens = engine::Engine::get().tweens;
    for (const std::string& slot : {nth("button_plus_", i), nth("button_plus_", i, "_ad"), nth("icon-plus_", i)}) {
        auto d = slotProp(slot);
        if (!d) continue;
        d->colorOverride = true;
        d->sclOverride = true;
        tweens.seekColor(d->prop, {0, 0, 0, 0}, HIDE_DURATION);
        tweens.moveScl(d->prop, {1, 1}, HIDE_DURATION);
    }
    for (const std::string& slot : {nth("_text-PRICE_", i, "-rc"), nth("coin_", i)}) {
        auto d = slotProp(slot);
        if (!d) continue;
        d->colorOverride = true;
        tweens.seekColor(d->prop, {0, 0, 0, 0}, HIDE_DURATION);
    }
}

void StartScreen::updateStrings() {
    if (!skeleton) return;
    for (const auto& [tag, text] : strings()) {
        auto box = skeleton->textboxes.find(tag);
        if (box != skeleton->textboxes.end()) box->second->setString(text);
    }
    // With nothing affordable the count and its badge turn fully transparent; otherwise clearing
    // the override hands their colours back to the skeleton.
    bool none = upgradesAvailable() == 0;
    for (const char* slot : {"amount_upgrades", "amount_upgrades_ad", "_text-AMOUNT_UPGRADES-cc"}) {
        auto d = slotProp(slot);
        if (!d) continue;
        d->colorOverride = none;
        if (none) d->prop->setColor(0, 0, 0, 0);
    }
}

// The offers come first, because updateStrings takes its powerup texts from them.
void StartScreen::tickRare() {
    setPowerups();
    updateStrings();
}
