/*
 * Stores fade durations under a joined name key and answers lookups for ordered pairs of
 * animations.
 */
#include "skeleton/AnimationStateData.h"

#include "skeleton/SkeletonError.h"

namespace spine {

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data) : skeletonData(std::move(data)) {
    if (!skeletonData) throw SkeletonError("AnimationStateData needs skeletonData");
}

// Both names must exist, or nothing is stored. The direction counts: walk to run says nothing of
// run to walk. Setting a pair again replaces its duration.
void AnimationStateData::setMix(const std::string& fromName, const std::string& toName, double duration) {
    if (!skeletonData->findAnimation(fromName)) throw SkeletonError("Animation not found: " + fromName);
    if (!skeletonData->findAnimation(toName)) throw SkeletonError("Animation not found: " + toName);
    animationToMixTime[fromName + "|" + toName] = duration;
}

double AnimationStateData::getMix(const std::string& fromName, const std::string& toName) const {
    auto found = animationToMixTime.find(fromName + "|" + toName);
    return found == animationToMixTime.end() ? 0 : found->second;
}

}  // namespace spine
