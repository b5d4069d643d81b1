#pragma once
#include <string>

#include "game/skeletons/SkeletonObject.h"

// One creature closing in on the skier, built from its kind's entry of the chaser types.
class Chaser : public SkeletonObject {
public:
    // The kind must be one of the chaser types.
    Chaser(std::shared_ptr<engine::Layer> layer, const std::string& kind);

    // Places the chaser one step of the mistake offset forward per life lost, held back by a
    // negative offset (pixels), bobbing by its variation.
    void positionByLives(double lives, int maxLives, double offset);

    const std::string kind;
};
