/*
 * Pays a coin out once, clearing its active flag before the animation, payment, counters and
 * sound.
 */
#include "game/objects/Coin.h"

#include "game/World.h"

Coin::Coin(const std::string& type, Parallax* parallax) : GameObject(type, parallax) {
    isCoin = true;
    taps = 0;
    active = true;
}

void Coin::disable(bool byMagnet) {
    if (!active) return;
    active = false;
    // Ends the idle loop, so that only the outcome task advances the animation.
    idle = false;
    showCollected(byMagnet ? "disable_magnet" : "disable");
    if (World* run = world()) run->collectCoins(settings.value.value_or(0));
    reportIncrement("disabled_coin");
    reportIncrement("disabled_" + type);
    if (settings.sounds.collect) playSoundChoice(*settings.sounds.collect);
}
