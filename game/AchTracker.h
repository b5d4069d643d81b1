#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "config/AchievementsConfig.h"
#include "engine/io/Json.h"

class LeaderboardService;
class Player;

// Counts what the player does and turns the counters into the percentages of the achievement
// table. Both live in the player record under "achData"; once the record holds that key the
// tracker works on it directly, so any save of the record carries the latest counts.
class AchTracker {
public:
    static constexpr double SAVE_INTERVAL = 15;  // seconds between the tracker's own saves

    // Shows an achievement that has just been completed.
    using ToastHandler = std::function<void(const std::string& id, const AchievementRow& row)>;

    // The leaderboard may be null.
    AchTracker(Player& player, LeaderboardService* leaderboard);

    // The counter's value, 0 when absent.
    double getValue(const std::string& key) const;
    // Whether the achievement is complete.
    bool hasAchievement(const std::string& id) const;
    // The stored percentage, if any.
    std::optional<int> getProgress(const std::string& id) const;
    // Every stored percentage, by identifier.
    std::map<std::string, int> percentages() const;

    void reportIncrement(const std::string& key, double amount);
    void reportTotal(const std::string& key, double value);
    // Records a percentage only when it is higher than the stored one.
    void reportProgress(const std::string& id, int percent);
    void checkAchievement(const std::string& id);
    void checkAchievements();
    // Writes the data into the record, at most once every SAVE_INTERVAL seconds.
    void saveData();

    // Until one is set, completed achievements are only logged.
    void setToastHandler(ToastHandler handler) { _toast = std::move(handler); }

private:
    engine::Json& _data();
    const engine::Json& _data() const;

    Player& _player;
    LeaderboardService* _leaderboard;
    engine::Json _own;  // the data while the record holds no "achData"
    double _lastSavedData = 0;
    ToastHandler _toast;
};
