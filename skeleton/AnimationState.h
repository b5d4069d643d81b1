#pragma once
#include <memory>
#include <string>

#include "skeleton/Animation.h"
#include "skeleton/AnimationStateData.h"

namespace spine {

class Skeleton;

// Plays one animation on a skeleton and cross-fades from the one before it. One track, no
// queue, no events: owners see that a one-shot animation ended by comparing currentTime with
// current->duration.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationStateData> animationStateData);

    // Restarts the animation when it is already current.
    void setAnimation(const std::string& name, bool loop);
    void update(double delta);
    void apply(Skeleton& skeleton);

    const std::shared_ptr<const AnimationStateData> animationStateData;
    const Animation* current = nullptr;
    const Animation* previous = nullptr;
    double currentTime = 0;
    double previousTime = 0;
    double mixTime = 0;
    double mixDuration = 0;
    bool currentLoop = false;
    bool previousLoop = false;
};

}  // namespace spine
