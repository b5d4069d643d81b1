// The save file and its hash file come from the device's documents folder, where anything can
// end up in them. Whatever bytes both pairs hold, loading ends in a record or in the one stop
// for a checked text that is not JSON, the record and the achievement data read without
// crashing, and a save of the record loads back unchanged.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/io/Files.h"
#include "game/AchTracker.h"
#include "game/Player.h"
#include "services/UserData.h"

namespace {

std::string documents;

// One file of a pair: absent, the fuzzed bytes, or for a hash file the correct digest of the
// pair's JSON text, so that arbitrary JSON also reaches decoding.
void writePart(FuzzedDataProvider& in, const std::string& path, const std::string* digestOf) {
    std::string text = in.ConsumeRandomLengthString();
    switch (in.ConsumeIntegralInRange<int>(0, digestOf ? 2 : 1)) {
        case 0:
            engine::files::remove(path);
            return;
        case 1:
            engine::files::write(path, text);
            return;
        default:
            engine::files::write(path, UserData::digest(*digestOf));
    }
}

std::unique_ptr<Player> loadPlayer() {
    try {
        return std::make_unique<Player>();
    } catch (const std::runtime_error& e) {
        if (std::strcmp(e.what(), "UserData:load() bad json") != 0) __builtin_trap();
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setScreenSize(1024, 768);
    loadConfigModule();
    config.loadConfiguration("desktop");
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    documents = (base / ("ski_fuzz_savefile_" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(documents);
    std::atexit([] { std::filesystem::remove_all(documents); });
    config.client.documents_path = documents;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    DEBUG = in.ConsumeBool();
    for (const std::string& name : {std::string(Player::FILE_NAME), UserData::backupName(Player::FILE_NAME)}) {
        const std::string json = in.ConsumeRandomLengthString();
        const std::string path = documents + name;
        if (in.ConsumeBool()) {
            engine::files::write(path, json);
        } else {
            engine::files::remove(path);
        }
        writePart(in, path + ".hash", &json);
    }

    std::unique_ptr<Player> player = loadPlayer();
    if (!player) return 0;
    if (!player->data().is_object()) __builtin_trap();
    for (const char* key : {"sounds", "music", "best_meters", "balance", "ftue", "upgrades", "achData"}) {
        player->getValue(key, true);
        player->getFlag(key, true);
        player->getNumber(key);
    }
    for (const char* handle : {"fast_start", "magnet", "coins"}) {
        int level = player->getPowerupLevel(handle);
        if (level < 1 || level > 5) __builtin_trap();
    }
    player->hasFtue("FtueBear");
    player->hasUpgrade("extra_life");
    player->balanceFormatted();
    const long long balance = player->getCoinBalance();
    if (player->canAfford(balance + 1)) __builtin_trap();

    // The tracker works on whatever "achData" holds; percentages stay whole and in range.
    AchTracker tracker(*player, nullptr);
    const double obstacles = tracker.getValue("disabled_obstacle");
    tracker.reportIncrement("disabled_obstacle", 1);
    tracker.reportTotal("distance", 1e6);
    for (const auto& [id, percent] : tracker.percentages())
        if (percent < 0 || percent > 100) __builtin_trap();
    if (!tracker.hasAchievement("gold") || tracker.getValue("disabled_obstacle") != obstacles + 1) __builtin_trap();

    // What the game saves, it loads back, also with the digest enforced.
    player->awardCoins(7);
    DEBUG = false;
    std::unique_ptr<Player> again = loadPlayer();
    if (!again || again->data() != player->data() || again->getCoinBalance() != balance + 7) __builtin_trap();
    return 0;
}
