/*
 * Keeps the setup lists and answers lookups by name. Bones and slots have hash indexes that are
 * filled as they are added, while skins and animations are searched from the front.
 */
#include "skeleton/SkeletonData.h"

namespace spine {

SkeletonData::SkeletonData(std::shared_ptr<AttachmentLoader> loader) : attachmentLoader(std::move(loader)) {}

void SkeletonData::addBone(std::unique_ptr<BoneData> bone) {
    // The position is taken before the push and counts from 1, so the third bone gets 3 and sits
    // at _bones[2]. try_emplace keeps the first entry when a name repeats.
    _boneIndex.try_emplace(bone->name, static_cast<int>(_bones.size()) + 1);
    _bones.push_back(std::move(bone));
}

void SkeletonData::addSlot(std::unique_ptr<SlotData> slot) {
    _slotIndex.try_emplace(slot->name, static_cast<int>(_slots.size()) + 1);
    _slots.push_back(std::move(slot));
}

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int index = findBoneIndex(name);
    return index < 0 ? nullptr : _bones[index - 1].get();
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    auto it = _boneIndex.find(name);
    return it == _boneIndex.end() ? -1 : it->second;
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : _slots[index - 1].get();
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    auto it = _slotIndex.find(name);
    return it == _slotIndex.end() ? -1 : it->second;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    // The default skin is held apart from this list, so asking for "default" gives nullptr.
    for (const auto& skin : skins)
        if (skin->name == name) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations)
        if (animation->name == name) return animation.get();
    return nullptr;
}

}  // namespace spine
