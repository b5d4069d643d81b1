/*
 * Turns play counters into achievement percentages and passes the gains on. A report stores its
 * counter and rechecks the whole achievement table; each check derives a percentage, which
 * reportProgress keeps only if it beats the stored one, then tells the leaderboard, the log and,
 * at 100, the toast handler. Counters and percentages share one JSON object that _data() looks up
 * afresh on each use: the record's "achData", or _own while the record has none.
 */
#include "game/AchTracker.h"

#include <algorithm>
#include <cmath>

#include "common/logging/LoggingService.h"
#include "config/Config.h"
#include "engine/platform/Engine.h"
#include "game/LeaderboardService.h"
#include "game/Player.h"

namespace {

LoggerProxy& logger() {
    static LoggerProxy& l = LoggingService::get().getLogger("AchTracker");
    return l;
}

const char* const ACHIEVEMENTS = "achievements";
const char* const PROGRESS = "progress";

// A number held under the key of a map in `data`; nothing when either is missing or of
// another type, as in a record edited by hand.
std::optional<double> number(const engine::Json& data, const char* part, const std::string& key) {
    auto map = data.find(part);
    if (map == data.end() || !map->is_object()) return std::nullopt;
    auto value = map->find(key);
    if (value == map->end() || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

}  // namespace

AchTracker::AchTracker(Player& player, LeaderboardService* leaderboard)
    : _player(player), _leaderboard(leaderboard), _own(engine::Json::object()) {
    _data();
}

// Puts an empty object in place of a part that is missing or of another type, so the report
// methods can index both maps without checking.
engine::Json& AchTracker::_data() {
    engine::Json& record = _player.data();
    auto stored = record.find("achData");
    engine::Json& data = stored != record.end() && stored->is_object() ? *stored : _own;
    for (const char* part : {ACHIEVEMENTS, PROGRESS}) {
        auto map = data.find(part);
        if (map == data.end() || !map->is_object()) data[part] = engine::Json::object();
    }
    return data;
}

// Repairs nothing, so its readers go through number() or test the map themselves.
const engine::Json& AchTracker::_data() const {
    const engine::Json& record = _player.data();
    auto stored = record.find("achData");
    return stored != record.end() && stored->is_object() ? *stored : _own;
}

double AchTracker::getValue(const std::string& key) const { return number(_data(), PROGRESS, key).value_or(0); }

std::optional<int> AchTracker::getProgress(const std::string& id) const {
    std::optional<double> stored = number(_data(), ACHIEVEMENTS, id);
    if (!stored) return std::nullopt;
    // A stored 250 reads as 100, and 99.9 is cut to 99, which hasAchievement does not count as
    // complete.
    return static_cast<int>(std::clamp(*stored, 0.0, 100.0));
}

bool AchTracker::hasAchievement(const std::string& id) const { return getProgress(id).value_or(0) >= 100; }

std::map<std::string, int> AchTracker::percentages() const {
    std::map<std::string, int> out;
    auto map = _data().find(ACHIEVEMENTS);
    if (map == _data().end() || !map->is_object()) return out;
    for (const auto& [id, value] : map->items())
        if (auto percent = getProgress(id)) out[id] = *percent;
    return out;
}

void AchTracker::reportIncrement(const std::string& key, double amount) {
    // An absent or non-numeric counter counts as 0, so a first increment of 1 stores 1.
    _data()[PROGRESS][key] = getValue(key) + amount;
    checkAchievements();
}

void AchTracker::reportTotal(const std::string& key, double value) {
    _data()[PROGRESS][key] = value;
    checkAchievements();
}

void AchTracker::checkAchievements() {
    for (const auto& [id, row] : config.game.achievements) checkAchievement(id);
}

void AchTracker::checkAchievement(const std::string& id) {
    auto it = config.game.achievements.find(id);
    if (it == config.game.achievements.end()) {
        logger().log("No achievement " + id);
        return;
    }
    const AchievementRow& row = it->second;
    double counter = getValue(row.key);
    int percent;
    if (counter >= row.requirement) {
        percent = 100;
    } else if (row.proportional) {
        // Distances are converted design units, so a whole quotient may carry a rounding error
        // of the last bit: it must not be rounded up past the whole percent it is.
        const double exact = counter * 100 / row.requirement;
        // A quotient of 29.000000000000004 would round up to 30; less the slack of about 3e-8 it
        // gives 29, and 28.5 still gives 29.
        percent = static_cast<int>(std::clamp(std::ceil(exact - 1e-9 * std::max(1.0, exact)), 0.0, 100.0));
    } else {
        // A row that is not proportional records nothing until its requirement is met.
        return;
    }
    reportProgress(id, percent);
}

void AchTracker::reportProgress(const std::string& id, int percent) {
    std::optional<double> stored = number(_data(), ACHIEVEMENTS, id);
    // With nothing stored even 0 is recorded; after that a repeat is dropped, so a finished
    // achievement is neither reported nor toasted again.
    if (stored && percent <= *stored) return;
    if (_leaderboard) _leaderboard->reportAchievement(id, percent);
    _data()[ACHIEVEMENTS][id] = percent;
    logger().log("Ach <" + id + "> new progress: " + std::to_string(percent));
    if (percent == 100 && _toast) {
        auto row = config.game.achievements.find(id);
        if (row != config.game.achievements.end()) _toast(id, row->second);
    }
}

void AchTracker::saveData() {
    double now = engine::Engine::get().clock.elapsed();
    // _lastSavedData starts at 0, so nothing is saved in the clock's first 15 seconds; counts made
    // meanwhile stay in _data().
    if (now - _lastSavedData <= SAVE_INTERVAL) return;
    _player.setValue("achData", _data());
    _lastSavedData = now;
    logger().log("Saved data");
}
