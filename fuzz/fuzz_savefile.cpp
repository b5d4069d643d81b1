// The save file and its hash file come from the device's documents folder, where anything can
// end up in them. Whatever bytes both pairs hold, loading ends in a record or in the one stop
// for a checked text that is not JSON, the record and the achievement data read without
// crashing, and a save of the record loads back unchanged. Inputs may be large, and a text may
// be wrapped in tens of thousands of arrays, so that nesting far past the reader's bound is tried.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/Config.h"
#include "config/DebugFlags.h"
#include "config/Screen.h"
#include "engine/io/Files.h"
#include "fuzz/FuzzFlags.h"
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

// Nestings far past the record's bound of 16, to the depths that once overflowed the stack.
constexpr int MAX_NESTING = 70000;
// A libFuzzer run's default input limit; the 60 000-deep files that crashed the game are larger.
constexpr const char* MAX_LEN = "-max_len=262144";

// The text as the value of a record's member, inside `depth` arrays.
std::string nest(const std::string& text, int depth) {
    return R"({"balance":777,"deep":)" + std::string(depth, '[') + text + std::string(depth, ']') + "}";
}

// Containers nested in the value, counted without recursing.
int depth(const engine::Json& value) {
    int deepest = 0;
    std::vector<std::pair<const engine::Json*, int>> open{{&value, 1}};
    while (!open.empty()) {
        auto [at, level] = open.back();
        open.pop_back();
        if (!at->is_structured()) continue;
        deepest = std::max(deepest, level);
        for (const auto& child : *at) open.emplace_back(&child, level + 1);
    }
    return deepest;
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addDefaultFlags(argc, argv, {MAX_LEN});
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
        std::string json = in.ConsumeRandomLengthString();
        if (in.ConsumeBool()) json = nest(json, in.ConsumeIntegralInRange<int>(0, MAX_NESTING));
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
    const long long paid = std::min(balance + 7, Player::COINS_LIMIT);
    if (!again || again->data() != player->data() || again->getCoinBalance() != paid) __builtin_trap();
    // Whatever the file held, the record is no deeper than its bound.
    if (depth(again->data()) > UserData::MAX_DEPTH) __builtin_trap();
    return 0;
}
