#pragma once
#include <map>
#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"

namespace spine {

// Cross-fade durations per pair of animations of one skeleton.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> skeletonData);

    void setMix(const std::string& fromName, const std::string& toName, double duration);
    // The duration set for the pair, or 0.
    double getMix(const std::string& fromName, const std::string& toName) const;

    const std::shared_ptr<const SkeletonData> skeletonData;
    // "from|to" -> seconds.
    std::map<std::string, double> animationToMixTime;
};

}  // namespace spine
