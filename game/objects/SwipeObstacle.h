#pragma once
#include <string>

#include "game/objects/Obstacle.h"

// Cleared by a swipe longer than the row's `distance` in one of its allowed directions.
class SwipeObstacle : public Obstacle {
public:
    SwipeObstacle(const std::string& type, Parallax* parallax);

protected:
    void onSwipe(const TouchPtr& touch) override;
};
