// Skeletons taken from the asset service's pool against skeletons read from their file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/Config.h"
#include "services/AssetService.h"

namespace {

constexpr int BONES = 24;
constexpr int SLOTS = 32;
constexpr const char* SKELETON = "spine/bench/bench.json";

// A character-sized skeleton: a chain of bones with slots spread over them, two of them text.
std::string benchSkeleton() {
    std::string bones = R"({"name": "b0"})";
    for (int i = 1; i < BONES; ++i)
        bones += ", {\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(i / 2) +
                 "\", \"length\": 40, \"x\": 12, \"y\": 5, \"rotation\": " + std::to_string(i * 7) + "}";
    std::string slots, skin;
    for (int i = 0; i < SLOTS; ++i) {
        std::string name = i < 2 ? "_text-T" + std::to_string(i) + "-cc" : "s" + std::to_string(i);
        std::string sep = i ? ", " : "";
        slots += sep + "{\"name\": \"" + name + "\", \"bone\": \"b" + std::to_string(i % BONES) +
                 "\", \"attachment\": \"a" + std::to_string(i) + "\"}";
        skin += sep + "\"" + name + "\": {\"a" + std::to_string(i) +
                "\": {\"x\": 3, \"y\": 4, \"width\": 64, \"height\": 48, \"rotation\": 10}}";
    }
    return "{\"bones\": [" + bones + "], \"slots\": [" + slots + "], \"skins\": {\"default\": {" + skin + "}}}";
}

// One bundle folder and asset service for the whole run.
struct Bundle {
    Bundle() {
        root = std::filesystem::temp_directory_path() / ("ski_bench_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "spine/bench");
        std::ofstream(root / SKELETON) << benchSkeleton();
        loadConfigModule();
        config.loadConfiguration("desktop");
        config.client.bundle_path = root.string() + "/";
        AssetService::create().initObject();
    }
    ~Bundle() {
        AssetService::destroy();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::shared_ptr<engine::Layer> layer = std::make_shared<engine::Layer>();
};

Bundle& bundle() {
    static Bundle b;
    return b;
}

// What an owner does with a skeleton it takes: pose it in a layer, then let it go.
void takeAndPose(bool pooled) {
    Bundle& b = bundle();
    AssetService& assets = assetService();
    auto skeleton = assets.spineSkeleton(SKELETON, b.layer, {.scale = 0.5});
    skeleton->updateWorldTransform();
    skeleton->removeFromLayer();
    if (pooled) assets.queueSkeleton(skeleton);
    benchmark::DoNotOptimize(skeleton);
}

void BM_SpineSkeletonFromFile(benchmark::State& state) {
    bundle();
    assetService().purgeSkeletonPool();
    for (auto _ : state) takeAndPose(false);
}
BENCHMARK(BM_SpineSkeletonFromFile)->Unit(benchmark::kMicrosecond);

void BM_SpineSkeletonFromPool(benchmark::State& state) {
    bundle();
    assetService().purgeSkeletonPool();
    takeAndPose(true);
    for (auto _ : state) takeAndPose(true);
}
BENCHMARK(BM_SpineSkeletonFromPool)->Unit(benchmark::kMicrosecond);

}  // namespace
