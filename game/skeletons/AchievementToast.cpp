/*
 * Fills a toast skeleton with the texts and icon of one achievement row and shows it for a set
 * time.
 */
#include "game/skeletons/AchievementToast.h"

#include <stdexcept>

#include "common/tools.h"
#include "config/Config.h"
#include "services/AudioService.h"

namespace {
const AchievementRow& rowOf(const std::string& id) {
    auto row = config.game.achievements.find(id);
    // An unknown identifier throws during construction, so no toast exists without its row.
    if (row == config.game.achievements.end()) throw std::invalid_argument("No achievement " + id);
    return row->second;
}
}  // namespace

AchievementToast::AchievementToast(std::shared_ptr<engine::Layer> layer, const std::string& id)
    : SkeletonObject(std::move(layer), config.game.hud.achievement_toast, false), id(id), row(rowOf(id)) {
    // Called here, once row is set, because the overrides below read it and would not be reached
    // from the base constructor.
    initSkeleton();
}

std::map<std::string, std::string> AchievementToast::strings() const {
    return {{"ACHIEVEMENT_A", row.name1},
            {"ACHIEVEMENT_A_HI", row.name1},
            {"ACHIEVEMENT_B", row.name2},
            {"ACHIEVEMENT_B_HI", row.name2}};
}

std::map<std::string, std::string> AchievementToast::attachmentOverride() const {
    return {{"achievement_icon", row.icon}};
}

void AchievementToast::run(std::function<void()> finished) {
    audioService().playSound("achievement");
    start();
    // Held weakly, so the delay does not keep the toast alive; `finished` is called even if the
    // toast has gone before.
    std::weak_ptr<SkeletonObject> self = shared_from_this();
    performAfterDelay(settings.duration.value_or(0), [self, finished = std::move(finished)] {
        if (auto toast = self.lock()) toast->destroy();
        if (finished) finished();
    });
}
