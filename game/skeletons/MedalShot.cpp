/*
 * Builds the photo's skeleton from its kind's settings and plays its sounds at once.
 */
#include "game/skeletons/MedalShot.h"

#include <iterator>

#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "services/AudioService.h"

MedalShot::MedalShot(std::shared_ptr<engine::Layer> layer, const std::string& kind)
    : SkeletonObject(std::move(layer), config.game.hud.medal_shots.at(kind)), kind(kind) {
    // The bounds follow the size of CHEERS, 0 to 4 for five names.
    int cheer = engine::Engine::get().random.range(0, static_cast<int>(std::size(CHEERS)) - 1);
    audioService().playSound(CHEERS[cheer]);
    audioService().playSound("photo");
}
