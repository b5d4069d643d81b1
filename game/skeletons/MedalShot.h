#pragma once
#include <string>

#include "game/skeletons/SkeletonObject.h"

// The photo shown when a medal is won; building it plays a random cheer and the camera.
class MedalShot : public SkeletonObject {
public:
    static constexpr const char* CHEERS[] = {"awesome", "cool", "hooray", "igotit", "nice"};

    MedalShot(std::shared_ptr<engine::Layer> layer, const std::string& kind);

    // Seconds the photo stays.
    double duration() const { return settings.duration.value_or(0); }

    const std::string kind;
};
