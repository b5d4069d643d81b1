#pragma once
#include <optional>
#include <string>
#include <vector>

#include "config/PowerupsConfig.h"
#include "engine/io/Json.h"
#include "services/UserData.h"

// The player record: what the game keeps from one start to the next. Every write saves the
// whole record at once. Values of the wrong type (a record edited by hand) read as absent;
// numbers out of range are brought into it when the record is loaded.
class Player {
public:
    static constexpr const char* FILE_NAME = "playerdata.json";
    // Far beyond any balance the game can reach, and safe to add to.
    static constexpr long long COINS_LIMIT = 1'000'000'000'000'000LL;
    // Far beyond any run, and still a whole number of centimetres for the leaderboard.
    static constexpr double METERS_LIMIT = 1e9;

    // Writes made while a batch lives are saved once, together, when the outermost one ends:
    // one player action is one save, so a crash keeps all of it or none of it.
    class Batch {
    public:
        explicit Batch(Player& player);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Player& _player;
    };

    // Loads the record from the documents directory.
    Player();

    engine::Json& data() { return _userData.get(); }
    const engine::Json& data() const { return _userData.get(); }

    // The stored value, whatever it is (false, 0, an empty list); `fallback` only when the key
    // is absent. A JSON null counts as absent.
    std::optional<engine::Json> getValue(const std::string& key,
                                         std::optional<engine::Json> fallback = std::nullopt) const;
    // A stored true or false, else `fallback`.
    bool getFlag(const std::string& key, bool fallback) const;
    // A stored number, else nothing.
    std::optional<double> getNumber(const std::string& key) const;
    // Stores the value and saves the record.
    void setValue(const std::string& key, engine::Json value);
    // Saves the record, or within a batch at its end.
    void sync();

    // Tutorial classes already shown, in the order shown.
    std::vector<std::string> getFtue() const;
    void addFtue(const std::string& name);
    bool hasFtue(const std::string& name) const;

    // Upgrade handles owned, in the order bought.
    std::vector<std::string> getUpgrades() const;
    void addUpgrade(const std::string& handle);
    bool hasUpgrade(const std::string& handle) const;

    // The highest level that the owned upgrades give the powerup, 1 without any.
    int getPowerupLevel(const std::string& handle) const;
    // The catalogue's entry for that level: the value and titles a bought powerup has. Null for
    // a handle the catalogue does not have.
    const PowerupLevel* currentPowerupLevel(const std::string& handle) const;

    // Whole coins from 0 to COINS_LIMIT.
    long long getCoinBalance() const;
    // "500", "1999", then thousands cut to one decimal: "2k", "2.1k", "12.3k".
    std::string balanceFormatted() const;
    bool canAfford(long long price) const;
    // Never above COINS_LIMIT.
    void awardCoins(long long amount);
    // Never below 0.
    void subtractCoins(long long amount);

private:
    // The stored value in place, null when absent or a JSON null.
    const engine::Json* _stored(const std::string& key) const;
    std::vector<std::string> _texts(const std::string& key) const;
    bool _holds(const std::string& key, const std::string& text) const;
    void _append(const std::string& key, const std::string& text);
    void _clampRecord();

    UserData _userData;
    int _batches = 0;
    bool _unsaved = false;  // a batch held back a save
};
