/*
 * Builds a chaser from its kind's settings and places it by the lives left, on top of the base
 * class's animation.
 */
#include "game/skeletons/Chaser.h"

#include <cmath>
#include <stdexcept>

#include "config/Config.h"

namespace {
const SkeletonObjectSettings& chaserType(const std::string& kind) {
    auto entry = config.game.skier.chaser_types.find(kind);
    if (entry == config.game.skier.chaser_types.end()) throw std::invalid_argument("No chaser type " + kind);
    return entry->second;
}
}  // namespace

Chaser::Chaser(std::shared_ptr<engine::Layer> layer, const std::string& kind)
    : SkeletonObject(std::move(layer), chaserType(kind)), kind(kind) {}

void Chaser::positionByLives(double lives, int maxLives, double offset) {
    const SkierChasers& chasers = config.game.skier.chasers;
    engine::Vec2 base = config.size.unpack(chasers.initial_position);
    // With a mistake offset of 90 pixels and 3 lives at most, 2 lives left give 90 / 3 * 1 = 30
    // pixels forward and 0 lives the full 90. maxLives must be above 0.
    double x = base.x + config.size.unpack(chasers.mistake_offset) / maxLives * (maxLives - lives) + offset;
    if (settings.variation)
        x += config.size.unpack(settings.variation->amplitude) *
             std::sin(settings.variation->phase + elapsedTime * settings.variation->frequency);
    position({x, base.y});
}
