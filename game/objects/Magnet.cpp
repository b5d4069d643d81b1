/*
 * Sets up the magnet pickup and collects it; disable clears active before anything else, so
 * collectMagnet runs at most once per pickup.
 */
#include "game/objects/Magnet.h"

#include "game/World.h"

Magnet::Magnet(const std::string& type, Parallax* parallax) : GameObject(type, parallax) {
    isMagnet = true;
    taps = 0;
    active = true;
}

void Magnet::disable(bool flag) {
    if (!active) return;
    active = false;
    idle = false;
    showCollected("disable");
    if (World* run = world()) run->collectMagnet();
    reportIncrement("disabled_magnet");
    if (settings.sounds.collect) playSoundChoice(*settings.sounds.collect);
}
