/*
 * Times the skeleton runtime on a generated skeleton: parsing its JSON, computing bone world
 * transforms, and applying an animation with and without the animation cache. skeletonText writes
 * the JSON, benchData parses it with a loader that makes untextured quads, and Posed turns the
 * parsed data into one animated skeleton on a layer. Within a frame the order is update, then
 * apply, then updateWorldTransform, because each step works on what the one before it left. Setup
 * stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/Json.h"
#include "engine/scene/Layer.h"
#include "skeleton/runtime.h"

using namespace spine;

namespace {

constexpr int BONES = 30;
// Slot i hangs on bone i * 3, so BONES must stay above (SLOTS - 1) * 3; with 10 slots the last one
// uses b27 of b0 to b29.
constexpr int SLOTS = 10;

// Plain quads, as the asset service would make them minus the textures.
class QuadLoader : public AttachmentLoader {
public:
    std::shared_ptr<SlotDrawable> createImage(const RegionAttachment& attachment, Slot&, Skeleton&) override {
        auto deck = std::make_shared<engine::QuadDeck>();
        deck->setRect(0, attachment.height, attachment.width, 0);
        auto prop = std::make_shared<engine::Prop>();
        prop->setDeck(deck);
        // The pivot is the middle of the quad, (20, 10) for a 40 by 20 image, so the image turns
        // about its centre.
        prop->setPiv(attachment.width / 2, attachment.height / 2);
        return SlotDrawable::image(prop);
    }
};

// A tree of 30 bones (each bone's parent is bone (i - 1) / 2), 10 slots with two images each,
// and one looping 2 s animation keying every bone's rotation, translation and scale and every
// slot's colour on five Bezier keyframes, and every slot's image on five keyframes.
std::string skeletonText() {
    engine::Json root;
    root["bones"] = engine::Json::array();
    for (int i = 0; i < BONES; ++i) {
        engine::Json bone{{"name", "b" + std::to_string(i)}, {"x", 10 + i}, {"y", i % 3}, {"rotation", 5 * i}};
        // Bone 0 is the root and gets no parent. (i - 1) / 2 is always below i, so a parent is
        // listed before its children: bone 29 hangs on b14.
        if (i > 0) bone["parent"] = "b" + std::to_string((i - 1) / 2);
        root["bones"].push_back(bone);
    }
    root["slots"] = engine::Json::array();
    engine::Json skin;
    for (int i = 0; i < SLOTS; ++i) {
        std::string name = "s" + std::to_string(i);
        root["slots"].push_back({{"name", name}, {"bone", "b" + std::to_string(i * 3)}, {"attachment", name}});
        skin[name][name] = {{"width", 40}, {"height", 20}, {"x", 3}, {"rotation", 10}};
        // The second image of the slot, which the attachment keys below switch to by this name.
        skin[name][name + "b"] = {{"width", 30}, {"height", 24}, {"y", 2}};
    }
    root["skins"]["default"] = skin;
    engine::Json curve = engine::Json::array({0.25, 0.1, 0.75, 0.9});
    engine::Json bones;
    for (int i = 0; i < BONES; ++i) {
        engine::Json rotate = engine::Json::array(), translate = engine::Json::array(), scale = engine::Json::array();
        for (int k = 0; k < 5; ++k) {
            // Keys fall at 0, 0.5, 1, 1.5 and 2 s, so the last one sets the 2 s length.
            double t = k * 0.5;
            // The angle alternates -15, 15, -15, 15, -15, so rotation meets itself at the loop,
            // while translation and scale jump back to their first key.
            rotate.push_back({{"time", t}, {"angle", (k % 2) * 30 - 15}, {"curve", curve}});
            translate.push_back({{"time", t}, {"x", k * 2}, {"y", -k}, {"curve", curve}});
            scale.push_back({{"time", t}, {"x", 1 + 0.1 * k}, {"y", 1}, {"curve", curve}});
        }
        bones["b" + std::to_string(i)] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
    }
    engine::Json slots;
    for (int i = 0; i < SLOTS; ++i) {
        std::string name = "s" + std::to_string(i);
        engine::Json color = engine::Json::array(), attachment = engine::Json::array();
        for (int k = 0; k < 5; ++k) {
            color.push_back({{"time", k * 0.5}, {"color", k % 2 ? "FF8040FF" : "FFFFFF80"}, {"curve", curve}});
            // Image keys carry no curve, since a name can't be blended; odd keys show the "b"
            // image.
            attachment.push_back({{"time", k * 0.5}, {"name", k % 2 ? name + "b" : name}});
        }
        slots[name] = {{"color", color}, {"attachment", attachment}};
    }
    root["animations"]["move"] = {{"bones", bones}, {"slots", slots}};
    return root.dump();
}

// The text is built once, but each call parses it again into new data, so skeletons meant to share
// data must come from one call.
std::shared_ptr<SkeletonData> benchData() {
    static const std::string TEXT = skeletonText();
    return SkeletonJson(std::make_shared<QuadLoader>()).readSkeletonData(TEXT);
}

struct Posed {
    std::shared_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationStateData> stateData;
    std::unique_ptr<AnimationState> state;

    Posed(std::shared_ptr<SkeletonData> data, const std::shared_ptr<engine::Layer>& layer) {
        skeleton = std::make_shared<Skeleton>(data);
        skeleton->flipY = true;
        skeleton->addToLayer(layer);
        stateData = std::make_shared<AnimationStateData>(data);
        state = std::make_unique<AnimationState>(stateData);
        // Looping matters: at 1/60 s a step the animation is over after 120 iterations, and the
        // benchmarks run on past that.
        state->setAnimation("move", true);
        skeleton->updateWorldTransform();
    }
};

void BM_BoneWorldTransform(benchmark::State& state) {
    Skeleton skeleton(benchData());
    skeleton.flipY = true;
    for (auto _ : state) {
        // One pass in list order is enough because parents come before their children.
        for (Bone& bone : skeleton.bones) bone.updateWorldTransform(false, true);
        benchmark::DoNotOptimize(skeleton.bones.back().m11);
    }
    // Counts bones, not passes, so the reported rate is per bone.
    state.SetItemsProcessed(state.iterations() * BONES);
}
BENCHMARK(BM_BoneWorldTransform);

// Leaves out updateWorldTransform, so only the animation's effect on local bone and slot values is
// timed.
void BM_ApplyAnimation(benchmark::State& state) {
    auto layer = std::make_shared<engine::Layer>();
    Posed posed(benchData(), layer);
    for (auto _ : state) {
        posed.state->update(1.0 / 60);
        posed.state->apply(*posed.skeleton);
        benchmark::DoNotOptimize(posed.skeleton->bones.back().rotation);
    }
}
BENCHMARK(BM_ApplyAnimation);

void BM_ApplyAnimationCached(benchmark::State& state) {
    auto layer = std::make_shared<engine::Layer>();
    Posed posed(benchData(), layer);
    // Set before the first apply, so the whole loop runs with the cache on; otherwise it matches
    // BM_ApplyAnimation and the two results compare directly.
    posed.skeleton->animationCache = true;
    posed.skeleton->cachePerSecond = 30;
    for (auto _ : state) {
        posed.state->update(1.0 / 60);
        posed.state->apply(*posed.skeleton);
        benchmark::DoNotOptimize(posed.skeleton->bones.back().rotation);
    }
}
BENCHMARK(BM_ApplyAnimationCached);

// The skeletons' part of a frame for 50 animated skeletons: pose only, and with the
// animation's update and apply before it.
void BM_Pose50Skeletons(benchmark::State& state) {
    auto layer = std::make_shared<engine::Layer>();
    auto data = benchData();
    std::vector<std::unique_ptr<Posed>> all;
    // All 50 share one data and one layer, but each has its own animation state.
    for (int i = 0; i < 50; ++i) all.push_back(std::make_unique<Posed>(data, layer));
    // With argument 0 the animation is never applied, so every iteration poses the same setup
    // pose.
    bool animate = state.range(0) != 0;
    for (auto _ : state) {
        for (auto& posed : all) {
            if (animate) {
                posed->state->update(1.0 / 60);
                posed->state->apply(*posed->skeleton);
            }
            posed->skeleton->updateWorldTransform();
        }
    }
    state.SetLabel(animate ? "update+apply+pose" : "pose");
}
BENCHMARK(BM_Pose50Skeletons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadSkeleton(benchmark::State& state) {
    const std::string text = skeletonText();
    // No QuadLoader is passed and no Skeleton is built, so this is the cost of reading the text
    // alone.
    for (auto _ : state) benchmark::DoNotOptimize(SkeletonJson().readSkeletonData(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadSkeleton)->Unit(benchmark::kMicrosecond);

}  // namespace
