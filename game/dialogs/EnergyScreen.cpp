/*
 * Sells the player another go for coins, or ends the run. The price comes from the world's failure
 * count and is worked out afresh for the label, the affordability mark and the purchase. Buying
 * charges, restores lives, resets the skier and closes; finishing closes first and leaves the game
 * over to performInMode.
 */
#include "game/dialogs/EnergyScreen.h"

#include <algorithm>

#include "config/Config.h"
#include "config/Screen.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/Player.h"
#include "game/RunRules.h"
#include "game/Skier.h"
#include "game/World.h"
#include "game/dialogs/PriceTag.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

EnergyScreen::EnergyScreen(DialogController& dialogController)
    : Dialog(dialogController, config.game.dialogs.energy_screen) {}

int EnergyScreen::price() {
    const std::vector<int>& prices = config.game.bar.prices;
    World* world = gameController ? gameController->world() : nullptr;
    int failures = world ? world->failures : 1;
    // Failures count from 1 and the list from 0. With three prices, failures of 1, 2, 3 and 5 pick
    // entries 0, 1, 2 and 2, so the last price holds from there on; 0 failures picks the first.
    return prices[std::clamp(failures - 1, 0, static_cast<int>(prices.size()) - 1)];
}

std::map<std::string, std::string> EnergyScreen::strings() const {
    auto texts = settings.strings;
    texts["PRISE"] = std::to_string(price());
    return texts;
}

std::map<std::string, spine::Actions> EnergyScreen::actions() {
    auto call = [self = weakSelf<EnergyScreen>()](void (EnergyScreen::*op)()) {
        return engine::guarded(self, [op](EnergyScreen& screen) { (screen.*op)(); });
    };
    return {{"button_finish", button(call(&EnergyScreen::finish))}, {"button_buy", button(call(&EnergyScreen::buy))}};
}

void EnergyScreen::position() {
    engine::Vec2 offset = config.size.unpack(settings.offset);
    // The height is the offset alone, not measured from the centre as in the base class.
    skeleton->prop->setLoc(SCREEN_WIDTH / 2 + offset.x, offset.y);
}

void EnergyScreen::finish() {
    dismiss();
    if (Skier* skier = gameController->skier()) {
        const auto& names = config.game.skier.default_speed.animations;
        auto finishing = names.find("death_finish");
        if (skier->skierAnimationState && finishing != names.end())
            skier->skierAnimationState->setAnimation(finishing->second, false);
        skier->hideCoach();
    }
    performInMode(1, [] { gameController->rules().gameOver(); });
}

void EnergyScreen::show() {
    Dialog::show();
    if (skeleton)
        PriceTag::show(*skeleton, {"_text-PRISE-rc", "button_buy"}, gameController->player()->canAfford(price()));
}

void EnergyScreen::buy() {
    Player& player = *gameController->player();
    // Read once, so the amount checked is the amount taken. A refusal returns with the screen
    // still open.
    int cost = price();
    if (!player.canAfford(cost)) {
        if (skeleton) PriceTag::refuse(*skeleton, "_text-PRISE-rc");
        return;
    }
    player.subtractCoins(cost);
    gameController->rules().restoreLives();
    if (Skier* skier = gameController->skier()) skier->reset();
    dismiss();
}
