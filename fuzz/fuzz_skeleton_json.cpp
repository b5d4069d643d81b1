// Feeds arbitrary bytes to the skeleton reader. The reader's own errors (SkeletonError) are
// expected for broken files; a crash, a sanitizer report or any other exception is a finding.
// Files that read cleanly are also posed and animated, so the timelines see the fuzzed data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzFlags.h"
#include "skeleton/runtime.h"

namespace {

// Deckless props: posing runs the whole drawable path without textures or printing.
class PropLoader : public spine::AttachmentLoader {
public:
    std::shared_ptr<spine::SlotDrawable> createImage(const spine::RegionAttachment&, spine::Slot&,
                                                     spine::Skeleton&) override {
        return spine::SlotDrawable::image(std::make_shared<engine::Prop>());
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    addDefaultFlags(argc, argv, {"-max_len=8192"});  // whole files, not only their first 4 kB
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        auto data = spine::SkeletonJson(std::make_shared<PropLoader>()).readSkeletonData(text);
        spine::Skeleton skeleton(data);
        skeleton.flipY = true;
        for (const auto& skin : data->skins) skeleton.setSkin(skin->name);
        skeleton.setToBindPose();
        auto stateData = std::make_shared<spine::AnimationStateData>(data);
        spine::AnimationState state(stateData);
        for (const auto& animation : data->animations) {
            state.setAnimation(animation->name, true);
            for (double t : {0.0, 0.1, animation->duration / 2, animation->duration, animation->duration + 0.3}) {
                animation->mix(skeleton, t, false, 0.5);
                state.update(0.05);
                state.apply(skeleton);
            }
        }
        skeleton.updateWorldTransform();
    } catch (const spine::SkeletonError&) {
    }
    return 0;
}
