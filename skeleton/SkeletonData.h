#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "skeleton/Animation.h"
#include "skeleton/AttachmentLoader.h"
#include "skeleton/BoneData.h"
#include "skeleton/Skin.h"
#include "skeleton/SlotData.h"

namespace spine {

// Setup data of one skeleton file. Made by the reader and not changed afterwards (apart from
// the timelines' value caches). Indexes count from 1; a failed index lookup gives -1.
class SkeletonData {
public:
    explicit SkeletonData(std::shared_ptr<AttachmentLoader> attachmentLoader);
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // Bones and slots go through these so the name lookups stay in step with the lists.
    void addBone(std::unique_ptr<BoneData> bone);
    void addSlot(std::unique_ptr<SlotData> slot);
    // File order; a parent always precedes its children.
    const std::vector<std::unique_ptr<BoneData>>& bones() const { return _bones; }
    // File order, which is the draw order (first drawn lowest).
    const std::vector<std::unique_ptr<SlotData>>& slots() const { return _slots; }

    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

    std::shared_ptr<AttachmentLoader> attachmentLoader;
    // Every skin but the one named "default", which is defaultSkin.
    std::vector<std::unique_ptr<Skin>> skins;
    std::unique_ptr<Skin> defaultSkin;
    std::vector<std::unique_ptr<Animation>> animations;

private:
    std::vector<std::unique_ptr<BoneData>> _bones;
    std::vector<std::unique_ptr<SlotData>> _slots;
    std::unordered_map<std::string, int> _boneIndex;
    std::unordered_map<std::string, int> _slotIndex;
};

}  // namespace spine
