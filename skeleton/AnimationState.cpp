/*
 * Keeps separate clocks for the current and the previous animation and poses a skeleton from them.
 * After setAnimation, callers advance the clocks with update and then call apply, which also ends
 * the fade once mixTime reaches mixDuration.
 */
#include "skeleton/AnimationState.h"

#include "skeleton/SkeletonError.h"

namespace spine {

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : animationStateData(std::move(data)) {
    if (!animationStateData) throw SkeletonError("AnimationState needs animationStateData");
}

void AnimationState::setAnimation(const std::string& name, bool loop) {
    const Animation* animation = animationStateData->skeletonData->findAnimation(name);
    if (!animation) throw SkeletonError("Animation not found: " + name);
    // A change during a fade drops the oldest animation; at most two are ever blended.
    previous = nullptr;
    if (current) {
        mixDuration = animationStateData->getMix(current->name, name);
        if (mixDuration > 0) {
            mixTime = 0;
            previous = current;
            previousTime = currentTime;
            previousLoop = currentLoop;
        }
    }
    current = animation;
    currentLoop = loop;
    currentTime = 0;
}

void AnimationState::update(double delta) {
    currentTime += delta;
    previousTime += delta;
    mixTime += delta;
}

void AnimationState::apply(Skeleton& skeleton) {
    if (!current) return;
    if (!previous) {
        current->apply(skeleton, currentTime, currentLoop);
        return;
    }
    // The old pose goes in first at full weight, since mix moves from whatever pose it finds.
    previous->apply(skeleton, previousTime, previousLoop);
    // previous is set only with a positive mixDuration, so this never divides by zero; 0.1 of 0.4
    // seconds gives 0.25.
    double weight = mixTime / mixDuration;
    if (weight >= 1) {
        weight = 1;
        previous = nullptr;
    }
    current->mix(skeleton, currentTime, currentLoop, weight);
}

}  // namespace spine
