#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/TouchInfo.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TextBox.h"
#include "engine/scene/Transform.h"
#include "skeleton/AttachmentLoader.h"
#include "skeleton/Bone.h"
#include "skeleton/Graphics.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonOptions.h"
#include "skeleton/Slot.h"
#include "skeleton/SlotDrawable.h"
#include "skeleton/TouchTarget.h"

namespace spine {

// A live skeleton: bones and slots over shared setup data, posed as props in a layer.
// Drawables are made lazily, one per attachment ever shown, and kept for the skeleton's life.
// Held by shared_ptr: the asset service pools skeletons and callbacks may outlive owners.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // Bones in list order (parents first), then every shown attachment's drawable.
    void updateWorldTransform();
    void setToBindPose();
    void setBonesToBindPose();
    void setSlotsToBindPose();
    Bone& getRootBone();
    Slot* findSlot(const std::string& name);

    // Nothing leaves the attachments as they are and clears the current skin.
    void setSkin(const std::optional<std::string>& name);
    // The default skin's attachment first, then the current skin's, else nullptr.
    const RegionAttachment* getAttachment(const std::string& slotName, const std::string& key) const;
    void setAttachment(const std::string& slotName, const std::string& key);

    // Gives the touch to the first drawable with actions under it, else to the root node's
    // actions when any drawable is under it. True when someone had actions for it.
    bool handleTouch(const std::shared_ptr<engine::TouchInfo>& touch);
    // This skeleton's drawables under a window point, in the layer's hit-test order.
    std::vector<std::shared_ptr<SlotDrawable>> propsAtPoint(engine::Vec2 windowPoint) const;
    bool handlePropTouch(TouchTarget& target, const std::shared_ptr<engine::TouchInfo>& touch);

    void addToLayer(const std::shared_ptr<engine::Layer>& layer);
    // Takes the drawables out of the layer; the layer is still remembered.
    void removeFromLayer();

    // The drawable made for an attachment, FAILED, or nullptr when none was made yet.
    std::shared_ptr<SlotDrawable> drawableFor(const RegionAttachment* attachment) const;

    const std::shared_ptr<SkeletonData> data;
    std::shared_ptr<SkeletonData> skeletonData;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    // The slots in draw order (first drawn lowest); never changes.
    std::vector<Slot*> drawOrder;
    const Skin* skin = nullptr;
    std::unordered_map<const RegionAttachment*, std::shared_ptr<SlotDrawable>> images;
    // Root node: the owner places the whole skeleton with it. Never drawn.
    std::shared_ptr<engine::Transform> prop;
    // Whole-skeleton touch actions (the options' "all").
    TouchTarget rootTarget;
    // Every drawable made so far, in order of creation.
    std::vector<std::shared_ptr<SlotDrawable>> props;
    // Slot name -> the drawable made last for that slot.
    std::map<std::string, std::shared_ptr<SlotDrawable>> propsBySlot;
    // Text tag -> text box (filled by the attachment loader).
    std::map<std::string, std::shared_ptr<engine::TextBox>> textboxes;
    // Slots whose drawables start transparent.
    std::vector<std::string> hideSlots;
    std::weak_ptr<engine::Layer> layer;
    // Added to every drawable's priority when it is made.
    double priority = 0;
    bool flipX = false;
    bool flipY = false;
    // Pool key and loader, kept by the asset service.
    std::string cacheKey;
    std::shared_ptr<AttachmentLoader> loader;
    bool animationCache = false;
    double cachePerSecond = 0;
    bool debugBones = false;
    std::weak_ptr<engine::Layer> debugLayer;
    // The record the skeleton was built with; read when drawables are made.
    SkeletonOptions options;

private:
    SlotDrawable* _drawableFor(Slot& slot, int drawIndex);
    void _adopt(const std::shared_ptr<SlotDrawable>& drawable, const RegionAttachment& attachment, Slot& slot,
                int drawIndex);
    void _pose(SlotDrawable& drawable, Slot& slot);
    void _drawBones();

    std::unordered_map<const engine::Prop*, std::shared_ptr<SlotDrawable>> _byProp;
    std::vector<std::unique_ptr<Graphics>> _boneLines;
    std::vector<std::unique_ptr<Graphics>> _boneCircles;
};

}  // namespace spine
