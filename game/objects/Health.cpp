/*
 * Sets up the extra-life pickup and collects it; disable clears active before anything else, so
 * collectHealth runs at most once per pickup.
 */
#include "game/objects/Health.h"

#include "game/World.h"

Health::Health(const std::string& type, Parallax* parallax) : GameObject(type, parallax) {
    isHealth = true;
    taps = 0;
    active = true;
}

void Health::disable(bool flag) {
    if (!active) return;
    active = false;
    idle = false;
    showCollected("disable");
    if (World* run = world()) run->collectHealth();
    reportIncrement("disabled_health");
    if (settings.sounds.collect) playSoundChoice(*settings.sounds.collect);
}
