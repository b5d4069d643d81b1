#pragma once
#include <string>

#include "config/AchievementsConfig.h"
#include "game/skeletons/SkeletonObject.h"

// The toast of a completed achievement: its icon and its two lines, each drawn twice (the
// plain and the highlighted text slot).
class AchievementToast : public SkeletonObject {
public:
    // The identifier must be a row of the achievement table.
    AchievementToast(std::shared_ptr<engine::Layer> layer, const std::string& id);

    // Plays "achievement", starts the toast and destroys it when its duration has passed.
    void run();

    const std::string id;
    const AchievementRow row;

protected:
    std::map<std::string, std::string> strings() const override;
    std::map<std::string, std::string> attachmentOverride() const override;
};
