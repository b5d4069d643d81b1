#pragma once
#include <string>

#include "game/skeletons/SkeletonObject.h"

// A medal of the HUD's progress bar: "bronze", "silver" or "gold".
class HudMedal : public SkeletonObject {
public:
    HudMedal(std::shared_ptr<engine::Layer> layer, const std::string& kind);

    const std::string kind;
};
