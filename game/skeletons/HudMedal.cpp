/*
 * Builds a medal from its kind's settings; an unknown kind throws.
 */
#include "game/skeletons/HudMedal.h"

#include "config/Config.h"

HudMedal::HudMedal(std::shared_ptr<engine::Layer> layer, const std::string& kind)
    : SkeletonObject(std::move(layer), config.game.hud.medals.at(kind)), kind(kind) {}
