/*
 * Clears the obstacle from touch moves, comparing the touch's offset with the row's distance.
 */
#include "game/objects/SwipeObstacle.h"

#include "config/Config.h"

SwipeObstacle::SwipeObstacle(const std::string& type, Parallax* parallax) : Obstacle(type, parallax) {}

void SwipeObstacle::onSwipe(const TouchPtr& touch) {
    // disable clears idle, so further moves of the same finger end here.
    if (!idle) return;
    static const std::vector<std::string> ALL = {"left", "right", "up", "down"};
    // Screen offsets: x grows to the right, y downwards.
    engine::Vec2 offset = touch->getOffset();
    double limit = config.size.unpack(settings.distance.value_or(0));
    for (const std::string& direction : settings.direction.value_or(ALL)) {
        // Comparisons are strict: with a limit of 50, an offset of (60, 10) counts as "right",
        // while (50, 0) counts as nothing.
        bool swiped = (direction == "down" && offset.y > limit) || (direction == "up" && offset.y < -limit) ||
                      (direction == "right" && offset.x > limit) || (direction == "left" && offset.x < -limit);
        if (swiped) {
            disable(true);
            return;
        }
    }
}
