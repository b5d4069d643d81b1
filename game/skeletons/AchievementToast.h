#pragma once
#include <functional>
#include <string>

#include "config/AchievementsConfig.h"
#include "game/skeletons/SkeletonObject.h"

// The toast of a completed achievement: its icon and its two lines, each drawn twice (the
// plain and the highlighted text slot).
class AchievementToast : public SkeletonObject {
public:
    // The identifier must be a row of the achievement table.
    AchievementToast(std::shared_ptr<engine::Layer> layer, const std::string& id);

    // Plays "achievement", starts the toast and destroys it when its duration has passed, then
    // calls `finished`.
    void run(std::function<void()> finished = {});

    const std::string id;
    const AchievementRow row;

protected:
    std::map<std::string, std::string> strings() const override;
    std::map<std::string, std::string> attachmentOverride() const override;
};
