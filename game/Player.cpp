/*
 * Keeps the player's record as one JSON object in memory and answers typed questions about it.
 * Reads look a key up through _stored and treat a value of the wrong type as missing. Writes
 * change the record in place and end in sync, which saves at once or, while a Batch lives, leaves
 * the save to the outermost one. Powerup levels are not stored but worked out from the owned
 * upgrades and the config.
 */
#include "game/Player.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"

namespace {

// Unsigned numbers come first: one too large for a long long is capped at COINS_LIMIT here, where
// reading it as signed could make it negative and so 0.
std::optional<long long> wholeCoins(const engine::Json& value) {
    if (value.is_number_unsigned())
        return std::min<unsigned long long>(value.get<unsigned long long>(), Player::COINS_LIMIT);
    if (value.is_number_integer()) return std::clamp(value.get<long long>(), 0LL, Player::COINS_LIMIT);
    if (value.is_number_float()) {
        // Part coins are dropped: 12.7 gives 12. Clamping before the cast matters, as casting a
        // double outside the range of long long is undefined.
        double v = std::floor(value.get<double>());
        return static_cast<long long>(std::clamp(v, 0.0, static_cast<double>(Player::COINS_LIMIT)));
    }
    return std::nullopt;
}

}  // namespace

Player::Player() : _userData(FILE_NAME) {
    _userData.load();
    _clampRecord();
}

// The screens and the leaderboard turn these into whole numbers, which must not overflow.
void Player::_clampRecord() {
    engine::Json& record = data();
    if (auto balance = record.find("balance"); balance != record.end()) {
        // A balance that is not a number stays as it is, and getCoinBalance then reads the
        // default. Nothing is saved here; the clamped values reach the disk with the next save.
        if (std::optional<long long> coins = wholeCoins(*balance)) *balance = *coins;
    }
    if (auto best = record.find("best_meters"); best != record.end() && best->is_number())
        *best = std::clamp(best->get<double>(), 0.0, METERS_LIMIT);
}

Player::Batch::Batch(Player& player) : _player(player) { ++_player._batches; }

Player::Batch::~Batch() {
    // Inner batches only count down. The last one saves, and only if sync was called meanwhile.
    if (--_player._batches > 0 || !_player._unsaved) return;
    _player._unsaved = false;
    _player._userData.save();
}

const engine::Json* Player::_stored(const std::string& key) const {
    const engine::Json& record = data();
    auto it = record.find(key);
    // The pointer leads into the record itself, so use it before the record is next changed.
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

std::optional<engine::Json> Player::getValue(const std::string& key, std::optional<engine::Json> fallback) const {
    const engine::Json* value = _stored(key);
    return value ? std::optional<engine::Json>(*value) : fallback;
}

bool Player::getFlag(const std::string& key, bool fallback) const {
    const engine::Json* value = _stored(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::optional<double> Player::getNumber(const std::string& key) const {
    const engine::Json* value = _stored(key);
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

void Player::setValue(const std::string& key, engine::Json value) {
    data()[key] = std::move(value);
    sync();
}

void Player::sync() {
    if (_batches > 0) {
        _unsaved = true;
        return;
    }
    _userData.save();
}

std::vector<std::string> Player::_texts(const std::string& key) const {
    std::vector<std::string> out;
    const engine::Json* list = _stored(key);
    if (!list || !list->is_array()) return out;
    for (const auto& item : *list)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// Asked every frame by the HUD and the skier: reads the record in place.
bool Player::_holds(const std::string& key, const std::string& text) const {
    const engine::Json* list = _stored(key);
    if (!list || !list->is_array()) return false;
    for (const auto& item : *list)
        if (item.is_string() && item.get_ref<const std::string&>() == text) return true;
    return false;
}

void Player::_append(const std::string& key, const std::string& text) {
    // A missing key is created here as null. That, or any other value that is not a list, is
    // replaced by an empty list before the text goes in. Duplicates are not filtered out.
    engine::Json& slot = data()[key];
    if (!slot.is_array()) slot = engine::Json::array();
    slot.push_back(text);
    sync();
}

std::vector<std::string> Player::getFtue() const { return _texts("ftue"); }

void Player::addFtue(const std::string& name) { _append("ftue", name); }

bool Player::hasFtue(const std::string& name) const { return _holds("ftue", name); }

std::vector<std::string> Player::getUpgrades() const { return _texts("upgrades"); }

void Player::addUpgrade(const std::string& handle) { _append("upgrades", handle); }

bool Player::hasUpgrade(const std::string& handle) const { return _holds("upgrades", handle); }

// Matches each owned handle with the config rows for this powerup. The first match replaces the
// starting 1, and later ones only raise it: rows of level 2 and 3 give 3 in either order. Rows
// without a level do not count.
int Player::getPowerupLevel(const std::string& handle) const {
    int level = 1;
    bool found = false;
    for (const std::string& owned : getUpgrades()) {
        for (const Upgrade& row : config.game.upgrades) {
            if (row.handle != owned || row.powerup != handle || !row.powrup_level) continue;
            level = found ? std::max(level, *row.powrup_level) : *row.powrup_level;
            found = true;
        }
    }
    return level;
}

const PowerupLevel* Player::currentPowerupLevel(const std::string& handle) const {
    for (const Powerup& powerup : config.game.powerups) {
        if (powerup.handle != handle || powerup.levels.empty()) continue;
        // Levels count from 1 and the list from 0. A level past the end uses the last entry: level
        // 5 of a powerup with 3 entries reads index 2.
        size_t level = std::min<size_t>(getPowerupLevel(handle), powerup.levels.size());
        return &powerup.levels[level - 1];
    }
    return nullptr;
}

long long Player::getCoinBalance() const {
    std::optional<engine::Json> value = getValue("balance");
    std::optional<long long> coins = value ? wholeCoins(*value) : std::nullopt;
    return coins.value_or(config.game.balance.default_balance);
}

std::string Player::balanceFormatted() const {
    long long balance = getCoinBalance();
    if (balance < 2000) return std::to_string(balance);
    // Division cuts and never rounds up, so the text does not promise more than the player has:
    // 12345 gives 123 tenths and "12.3k", 2050 gives 20 and "2k".
    long long tenths = balance / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text + "k";
}

bool Player::canAfford(long long price) const { return price <= getCoinBalance(); }

void Player::awardCoins(long long amount) {
    // The balance is at most COINS_LIMIT, far below the top of long long, which leaves room to add
    // before the clamp. A negative amount stops at 0.
    setValue("balance", std::clamp(getCoinBalance() + amount, 0LL, Player::COINS_LIMIT));
}

void Player::subtractCoins(long long amount) {
    long long balance = getCoinBalance();
    // Comparing first keeps the result from going negative: taking 300 from 200 stores 0, taking
    // 200 from 500 stores 300.
    setValue("balance", amount < balance ? balance - amount : 0);
}
